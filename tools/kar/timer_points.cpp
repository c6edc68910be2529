/*
 * Steps a timer through the song's interrupts, noting the tick on which each whole count is
 * passed, then finds the wait argument that ends closest to a wanted tick. The constructor fills
 * `endOf_` in rising order, which the binary search in Nearest() relies on.
 */
#include "kar/timer_points.h"

#include <algorithm>
#include <cstdlib>

namespace sirvane::tools {

namespace {

constexpr double kStandardTicksPerSecond = 18.2;
constexpr uint32_t kStartTempo = 96;
constexpr int kLargestArgument = 32767;

}  // namespace

TimerPoints::TimerPoints(uint16_t clockRate, uint32_t lastTick) : clockRate_(clockRate) {
  const auto step = static_cast<float>(kStandardTicksPerSecond / clockRate);
  float timer = 0.0f;
  // Interrupt m plays the events of tick m - 1 and then moves the timer on.
  for (uint32_t interrupt = 1; interrupt <= lastTick + 1; ++interrupt) {
    // At clock rate 96 a step is about 0.19, so count 1 is passed at interrupt 6, tick 5.
    timer += step;
    while (static_cast<float>(endOf_.size()) < timer) endOf_.push_back(interrupt - 1);
  }
}

std::optional<TimerPoints::Point> TimerPoints::Nearest(uint32_t tick) const {
  std::optional<Point> best;
  const auto at = std::lower_bound(endOf_.begin(), endOf_.end(), tick);
  const long centre = at - endOf_.begin();
  for (long target = centre - 1; target <= centre + 1; ++target) {
    if (target < 0 || target >= static_cast<long>(endOf_.size())) continue;
    // The smallest argument whose target is this one, if any is.
    const long argument = (target * clockRate_ + kStartTempo - 1) / kStartTempo;
    // Rounding can skip a target: at clock rate 60, target 2 gives argument 2, which reaches 3.
    if (argument > kLargestArgument || argument * static_cast<long>(kStartTempo) / clockRate_ != target) continue;
    const uint32_t ends = endOf_[static_cast<size_t>(target)];
    const auto distance = [&](uint32_t t) { return std::labs(static_cast<long>(t) - static_cast<long>(tick)); };
    if (!best || distance(ends) < distance(best->tick)) best = Point{static_cast<int>(argument), ends};
  }
  return best;
}

}  // namespace sirvane::tools
