// The clocks the tick handler keeps and the waits read.
#pragma once

#include <cstdint>

namespace sirvane {

struct Clocks {
  uint16_t TickCount = 0;     // one step per ClockDivider interrupts, about 18.2 a second
  float ScriptTimer = 0.0f;   // + TimerStep on every interrupt
  float TimerStep = 0.0f;     // 18.2 / the song's clock rate; 0 until a song starts
  uint16_t ClockDivider = 1;  // interrupts per TickCount step
  uint16_t DividerCount = 0;
};

}  // namespace sirvane
