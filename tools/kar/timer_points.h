// The "waittimer" arguments that end a show's waits on given ticks of its song.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sirvane::tools {

// The player adds 18.2 / clock rate to the song timer, in single precision, on every tick after
// the song's events of that tick; a wait for N ends on the first tick that takes the timer past
// N × 96 / clock rate (whole numbers, the show keeping the tempo of 96 it starts with).
class TimerPoints {
 public:
  TimerPoints(uint16_t clockRate, uint32_t lastTick);

  struct Point {
    int argument = 0;   // for "waittimer"
    uint32_t tick = 0;  // the song tick whose events have just played when the wait ends
  };
  // The point nearest to `tick` (the earlier of two as near); nothing past the last tick or the
  // largest argument.
  std::optional<Point> Nearest(uint32_t tick) const;

 private:
  uint16_t clockRate_;
  std::vector<uint32_t> endOf_;  // by whole-number target: the tick its wait ends on
};

}  // namespace sirvane::tools
