// Show time: the machine's virtual clock unit and the costs the machine model charges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace sirvane {

// One unit is 1 / 59,659,000,000 s: the least common multiple of the timer's input
// clock (1,193,180 Hz) and one microsecond, so both land on whole units.
using ShowTime = int64_t;

inline constexpr ShowTime kUnitsPerSecond = 59'659'000'000;
inline constexpr ShowTime kUnitsPerInputTick = 50'000;  // 1,193,180 input ticks a second
inline constexpr ShowTime kUnitsPerMicrosecond = 59'659;
inline constexpr ShowTime kNever = std::numeric_limits<ShowTime>::max();
inline constexpr uint32_t kTimerInputHz = 1'193'180;

// Costs of the machine model.
inline constexpr ShowTime kPortAccessCost = kUnitsPerMicrosecond;        // one IN or OUT
inline constexpr ShowTime kLibraryPixelCost = 5 * kUnitsPerMicrosecond;  // a pixel set through the graphics library
inline constexpr ShowTime kShapePixelCost = kUnitsPerMicrosecond;     // a pixel of a line, rectangle, ellipse or fill
inline constexpr ShowTime kVideoByteCost = kUnitsPerMicrosecond / 2;  // a byte written straight into video memory
inline constexpr ShowTime kBiosCallCost =
    kUnitsPerMicrosecond;  // a BIOS keyboard test or read, so every wait loop advances time
inline constexpr uint32_t kDefaultLoopRate = 1'000'000;                  // counted pause passes a second
inline constexpr ShowTime kDefaultLineCost = 50 * kUnitsPerMicrosecond;  // one pass of the interpreter's main loop
// A script line's bytes past the first kFreeLineBytes are read at kLongLineByteCost each, so
// the host's work on a very long line (100 KB) stays within the show time it takes.
inline constexpr size_t kFreeLineBytes = 1024;
inline constexpr ShowTime kLongLineByteCost = kUnitsPerMicrosecond / 20;
inline constexpr ShowTime kDefaultHeadlessBound = 3600 * kUnitsPerSecond;  // headless run without --until

constexpr double ToSeconds(ShowTime t) { return static_cast<double>(t) / static_cast<double>(kUnitsPerSecond); }
constexpr ShowTime FromSeconds(double s) {
  return static_cast<ShowTime>(s * static_cast<double>(kUnitsPerSecond) + 0.5);
}

}  // namespace sirvane
