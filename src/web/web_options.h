// The options a page hands to a run, one "NAME=VALUE" a line, read with the command line's
// own readers: script, keys, screenshot (repeatable; a time or "end"), until, opl, paced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "web/web_host.h"

namespace sirvane {

struct WebRunOptions {
  std::string script;
  MachineOptions machine;  // the OPL core, loop rate and line cost
  WebHostOptions host;
};

// The options, or nothing with `error` ("sirvane: ..." ready to show) saying what is wrong.
std::optional<WebRunOptions> ParseWebRunOptions(std::string_view text, std::string& error);

}  // namespace sirvane
