/*
 * Runs on the timer interrupt while the hook is installed: it polls the keyboard, plays the song
 * events that are due, then advances the clocks. InstallTickHook must come first, since
 * TickHandler chains to the vector saved there. RemoveTickHook puts that vector back.
 */
#include "sound/tick_handler.h"

#include "sound/song_events.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"

namespace sirvane {

void TickHandler(SoundContext& rt) {
  Machine& m = rt.machine;
  if (m.KeyWaiting()) rt.script.LastKey = m.ReadKey();
  PlayDueSongEvents(rt);
  rt.sound.EventClock = static_cast<uint16_t>(rt.sound.EventClock + 1);
  rt.clocks.ScriptTimer += rt.clocks.TimerStep;
  rt.clocks.DividerCount = static_cast<uint16_t>(rt.clocks.DividerCount + 1);
  // With ClockDivider 4, every fourth interrupt steps TickCount and chains on. The test is for
  // equality, so a divider lowered below the current DividerCount would not match until the count
  // had wrapped; restarting the count prevents that.
  if (rt.clocks.DividerCount == rt.clocks.ClockDivider) {
    rt.clocks.DividerCount = 0;
    rt.clocks.TickCount = static_cast<uint16_t>(rt.clocks.TickCount + 1);
    // Chain to the handler that was installed before, which ends the interrupt.
    if (rt.sound.savedTickVector) rt.sound.savedTickVector();
  }
}

void InstallTickHook(SoundContext& rt) {
  Machine& m = rt.machine;
  rt.sound.savedTickVector = m.GetTickVector();
  m.DisableInterrupts();
  m.SetTickVector([&rt] { TickHandler(rt); });  // the run outlives the hook
  rt.script.tickHookInstalled = true;
  m.EnableInterrupts();
}

void RemoveTickHook(SoundContext& rt) {
  if (!rt.script.tickHookInstalled) return;
  Machine& m = rt.machine;
  m.DisableInterrupts();
  m.SetTickVector(rt.sound.savedTickVector);
  rt.script.tickHookInstalled = false;
  m.EnableInterrupts();
}

}  // namespace sirvane
