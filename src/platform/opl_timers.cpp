/*
 * Works out the timer flags from show time whenever they are asked for, so nothing has to tick.
 * Control writes record when a timer started and when the flags were last reset, and the overflow
 * test compares those times with the present.
 */
#include "platform/opl_timers.h"

#include <algorithm>

namespace sirvane {

bool OplTimers::Timer::OverflowedSince(ShowTime since, ShowTime now) const {
  if (!running || masked) return false;
  const ShowTime period = (256 - count) * unitsPerStep;
  const ShowTime from = std::max(since, startedAt);
  // The first overflow strictly after `from`: with a period of 80 and a start at 0, 100 gives 160,
  // and 160 gives 240, so an overflow at the very moment of a reset counts as cleared.
  const ShowTime nextOverflow = startedAt + ((from - startedAt) / period + 1) * period;
  return nextOverflow <= now;
}

uint8_t OplTimers::Flags(ShowTime now) const {
  uint8_t flags = heldFlags_;
  if (timers_[0].OverflowedSince(clearedAt_, now)) flags |= 0x40;
  if (timers_[1].OverflowedSince(clearedAt_, now)) flags |= 0x20;
  return flags;
}

uint8_t OplTimers::Status(ShowTime now) const {
  const uint8_t flags = Flags(now);
  return flags ? static_cast<uint8_t>(flags | 0x80) : 0;
}

void OplTimers::Write(uint8_t reg, uint8_t value, ShowTime now) {
  if (reg == 2 || reg == 3) {
    timers_[reg - 2].count = value;
    return;
  }
  if (reg != 4) return;
  if (value & 0x80) {  // reset the flags; the other bits are ignored
    heldFlags_ = 0;
    clearedAt_ = now;
    return;
  }
  // Must come before the loop: flags depend on the running and masked state, so stopping or
  // masking a timer would otherwise lose an overflow that has already happened.
  heldFlags_ = Flags(now);
  const uint8_t maskBits[2] = {0x40, 0x20};
  for (int i = 0; i < 2; ++i) {
    Timer& timer = timers_[i];
    const bool start = value & (1 << i);
    // A timer that is already running keeps its phase when its start bit is written again.
    if (start && !timer.running) timer.startedAt = now;
    timer.running = start;
    timer.masked = value & maskBits[i];
  }
}

}  // namespace sirvane
