/*
 * Turns the bytes written to the two timer ports into a divisor, and each complete divisor into
 * the time of the next interrupt.
 */
#include "platform/interval_timer.h"

namespace sirvane {

void IntervalTimer::WriteControl(uint8_t value) {
  const int counter = value >> 6;
  const int access = (value >> 4) & 3;
  if (counter != 0 || access == 0) return;  // counters 1 and 2, read-back and latch: not modelled
  access_ = static_cast<Access>(access);
  // Selecting a mode drops a half-written pair, so its low byte never joins a later high byte.
  highNext_ = false;
}

void IntervalTimer::WriteCounter0(uint8_t value, ShowTime now) {
  switch (access_) {
    case Access::LowOnly: Load(value, now); break;
    case Access::HighOnly: Load(static_cast<uint32_t>(value) << 8, now); break;
    case Access::LowThenHigh:
      if (!highNext_) {
        low_ = value;
        highNext_ = true;
        return;
      }
      highNext_ = false;
      // A low byte 0x34 followed by 0x12 gives 0x1234, or 4660.
      Load(static_cast<uint32_t>(value) << 8 | low_, now);
      break;
  }
}

void IntervalTimer::Load(uint32_t divisor, ShowTime now) {
  divisor_ = divisor == 0 ? kStandardDivisor : divisor;
  nextDue_ = now + Period();
}

}  // namespace sirvane
