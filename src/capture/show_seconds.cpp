/*
 * Converts between decimal seconds and ShowTime. ParseShowSeconds relies on ParseDecimal, whose
 * scan of the characters comes before the conversion and turns away signs, exponents and words.
 */
#include "capture/show_seconds.h"

#include <cctype>
#include <cstdio>

#include "language/number_text.h"

namespace sirvane {

std::optional<double> ParseDecimal(std::string_view text) {
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      ++digits;
    else if (c == '.')
      ++points;
    else
      return std::nullopt;
  }
  // "" and "." have no digit and fail here, while ".5" and "5." go on to the conversion, which
  // must use up the whole text.
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, ec] = DoubleFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<ShowTime> ParseShowSeconds(std::string_view text) {
  const auto seconds = ParseDecimal(text);
  if (!seconds || *seconds > kMaxOptionSeconds) return std::nullopt;
  return FromSeconds(*seconds);
}

std::string FormatShowSeconds(ShowTime t) {
  // Adding half a microsecond first makes the truncating division round to the nearest for times
  // from zero up.
  const ShowTime micros = (t + kUnitsPerMicrosecond / 2) / kUnitsPerMicrosecond;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(micros / 1'000'000),
                static_cast<long long>(micros % 1'000'000));
  return text;
}

}  // namespace sirvane
