// Seconds of show time as the command line writes them and as the captures print them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/show_time.h"

namespace sirvane {

// The longest show time an option may name (about 115 days).
inline constexpr double kMaxOptionSeconds = 1e7;

// "12", "0.5", "3.25": digits with an optional decimal part; nothing else is accepted.
std::optional<double> ParseDecimal(std::string_view text);

// A decimal number of seconds, up to kMaxOptionSeconds.
std::optional<ShowTime> ParseShowSeconds(std::string_view text);

// Seconds with six decimals, rounded to the nearest microsecond: "12.000050".
std::string FormatShowSeconds(ShowTime t);

}  // namespace sirvane
