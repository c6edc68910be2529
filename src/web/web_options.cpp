/*
 * Turns the page's option text into a WebRunOptions. ParseWebRunOptions cuts the text into lines
 * and each line into name and value, and TakeOption checks the value and stores it in the script,
 * host or machine part. The first bad line stops the parse, and its message names the option; a
 * missing script is noticed only after the last line.
 */
#include "web/web_options.h"

#include "capture/show_seconds.h"
#include "host/key_schedule.h"
#include "platform/opl_core.h"

namespace sirvane {

namespace {

// One option into `options`; false with `error` when its value is not one.
bool TakeOption(std::string_view name, std::string_view value, WebRunOptions& options, std::string& error) {
  if (name == "script") {
    options.script = value;
  } else if (name == "paced") {
    options.host.paced = value == "1";
  } else if (name == "sound") {
    options.host.sound = value == "1";
  } else if (name == "keys") {
    auto keys = ParseKeySchedule(value, error);
    if (!keys) return false;
    options.host.keys = std::move(*keys);
  } else if (name == "screenshot") {
    // Each screenshot line adds an entry, while repeating another option replaces its earlier
    // value. An empty entry stands for "end".
    if (value == "end") {
      options.host.screenshots.push_back(std::nullopt);
    } else if (const auto time = ParseShowSeconds(value)) {
      options.host.screenshots.push_back(time);
    } else {
      error = "\"" + std::string(value) + "\" is not a time in seconds or \"end\"";
      return false;
    }
  } else if (name == "until") {
    options.host.until = ParseShowSeconds(value);
    if (!options.host.until) error = "\"" + std::string(value) + "\" is not a time in seconds";
    return options.host.until.has_value();
  } else if (name == "loop-rate") {
    const auto rate = ParseDecimal(value);
    // The range is tested before the cast, because converting a double that does not fit uint32_t
    // is undefined. 2.5 fails since the cast gives 2.
    const bool whole = rate && *rate >= 1 && *rate <= 1e9 && *rate == static_cast<uint32_t>(*rate);
    if (whole) options.machine.loopRate = static_cast<uint32_t>(*rate);
    if (!whole) error = "\"" + std::string(value) + "\" is not a whole number from 1 to 1000000000";
    return whole;
  } else if (name == "line-cost") {
    const auto micros = ParseDecimal(value);
    // Adding 0.5 before the cast rounds to the nearest unit. A value that is missing, too large,
    // negative or rounds to 0 leaves a cost not above 0, which is refused below.
    const ShowTime cost =
        micros && *micros <= 1e6 ? static_cast<ShowTime>(*micros * static_cast<double>(kUnitsPerMicrosecond) + 0.5) : 0;
    if (cost > 0) options.machine.lineCost = cost;
    if (cost <= 0) error = "\"" + std::string(value) + "\" is not a number of microseconds above 0 and up to 1000000";
    return cost > 0;
  } else if (name == "opl") {
    const OplCoreRow* core = FindOplCore(value);
    if (!core) error = "\"" + std::string(value) + "\" is not an emulator (" + OplCoreNames() + ")";
    if (core) options.machine.opl = core->core;
    return core != nullptr;
  } else {
    error = "no such option";
    return false;
  }
  return true;
}

}  // namespace

std::optional<WebRunOptions> ParseWebRunOptions(std::string_view text, std::string& error) {
  WebRunOptions options;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    // Only the first equals sign splits, so "script=a=b" has the value "a=b". With none, the whole
    // line is the name and the value is empty.
    const size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    std::string problem;
    if (!TakeOption(name, value, options, problem)) {
      error = "sirvane: " + std::string(name) + ": " + problem;
      return std::nullopt;
    }
  }
  if (options.script.empty()) {
    error = "sirvane: no script named";
    return std::nullopt;
  }
  return options;
}

}  // namespace sirvane
