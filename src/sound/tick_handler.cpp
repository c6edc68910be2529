#include "sound/tick_handler.h"

#include "engine/runtime.h"
#include "sound/song_events.h"

namespace sirvane {

void TickHandler(Runtime& rt) {
  Machine& m = rt.machine;
  if (m.KeyWaiting()) rt.script.LastKey = m.ReadKey();
  PlayDueSongEvents(rt);
  rt.sound.EventClock = static_cast<uint16_t>(rt.sound.EventClock + 1);
  rt.clocks.ScriptTimer += rt.clocks.TimerStep;
  rt.clocks.DividerCount = static_cast<uint16_t>(rt.clocks.DividerCount + 1);
  if (rt.clocks.DividerCount == rt.clocks.ClockDivider) {
    rt.clocks.DividerCount = 0;
    rt.clocks.TickCount = static_cast<uint16_t>(rt.clocks.TickCount + 1);
    // Chain to the handler that was installed before, which ends the interrupt.
    if (rt.savedTickVector) rt.savedTickVector();
  }
}

}  // namespace sirvane
