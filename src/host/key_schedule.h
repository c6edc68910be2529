// Keys to press at given show times: the --keys schedule and typed text from standard input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/show_time.h"

namespace sirvane {

struct ScheduledKey {
  ShowTime time = 0;
  uint16_t keyWord = 0;
  bool operator==(const ScheduledKey&) const = default;
};

// Typed text arrives one key every 30 ms.
inline constexpr ShowTime kTypingInterval = 30'000 * kUnitsPerMicrosecond;

// Parses "TIME:KEY,TIME:KEY,...": KEY is one character, a key name, or text=... typed one
// key per character; "\,", "\:" and "\\" stand for a comma, a colon and a backslash.
// Returns the keys in time order (keys of equal time in schedule order), or nothing with
// `error` saying what is wrong. An empty schedule presses no key.
std::optional<std::vector<ScheduledKey>> ParseKeySchedule(std::string_view schedule, std::string& error);

// Each byte of `text` a key, one every 30 ms from `start`; LF (or CR, or CR LF) is Enter.
// NUL bytes type nothing; they are counted in `skippedBytes`.
std::vector<ScheduledKey> TypedTextKeys(std::string_view text, ShowTime start, size_t& skippedBytes);

}  // namespace sirvane
