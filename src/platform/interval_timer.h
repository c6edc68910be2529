// Counter 0 of the programmable interval timer: its port protocol and the times of its interrupts.
#pragma once

#include <cstdint>

#include "platform/show_time.h"

namespace sirvane {

class IntervalTimer {
 public:
  static constexpr uint32_t kStandardDivisor = 65536;  // divisor 0: 18.2 interrupts a second

  // Show time of the next interrupt (always set: the counter never stops).
  ShowTime NextDue() const { return nextDue_; }
  // The interrupt at NextDue has been taken: the next one is one period later.
  void Fire() { nextDue_ += Period(); }
  ShowTime Period() const { return static_cast<ShowTime>(divisor_) * kUnitsPerInputTick; }

  // Port 0x43: selects counter 0's access mode; other counters and latch commands are ignored.
  void WriteControl(uint8_t value);
  // Port 0x40: a divisor byte. A complete divisor takes effect at once: the next interrupt
  // comes one new period after `now`.
  void WriteCounter0(uint8_t value, ShowTime now);

 private:
  enum class Access : uint8_t { LowOnly = 1, HighOnly = 2, LowThenHigh = 3 };

  void Load(uint32_t divisor, ShowTime now);

  uint32_t divisor_ = kStandardDivisor;
  ShowTime nextDue_ = static_cast<ShowTime>(kStandardDivisor) * kUnitsPerInputTick;
  Access access_ = Access::LowThenHigh;
  bool highNext_ = false;  // low byte written, high byte expected
  uint8_t low_ = 0;
};

}  // namespace sirvane
