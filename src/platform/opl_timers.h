// The two timers of an OPL2 chip, as far as its status port shows them.
#pragma once

#include <cstdint>

#include "platform/show_time.h"

namespace sirvane {

class OplTimers {
 public:
  // Registers 2 (timer 1 count), 3 (timer 2 count) and 4 (control); others are ignored.
  void Write(uint8_t reg, uint8_t value, ShowTime now);
  // The status byte: bit 7 any flag, bit 6 timer 1 overflowed, bit 5 timer 2; other bits clear.
  uint8_t Status(ShowTime now) const;

 private:
  struct Timer {
    uint8_t count = 0;
    bool running = false;
    bool masked = false;
    ShowTime startedAt = 0;
    ShowTime unitsPerStep = 0;
    bool OverflowedSince(ShowTime since, ShowTime now) const;
  };

  uint8_t Flags(ShowTime now) const;  // bits 6 and 5

  Timer timers_[2] = {{.unitsPerStep = 80 * kUnitsPerMicrosecond}, {.unitsPerStep = 320 * kUnitsPerMicrosecond}};
  uint8_t heldFlags_ = 0;  // flags set before the last control write
  ShowTime clearedAt_ = 0;
};

}  // namespace sirvane
