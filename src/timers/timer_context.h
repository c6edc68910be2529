// What the timer commands and the tap log run on: the sound context (the song sets the pace of
// the timer points) and the timer cells.
#pragma once

#include "language/runtime.h"
#include "sound/sound_context.h"

namespace sirvane {

struct TimerCells;  // timers/timer_state.h

struct TimerContext : SoundContext {
  TimerContext(const SoundContext& sound, TimerCells& timerCells) : SoundContext(sound), timers(timerCells) {}
  // Implicit: the interpreter calls with the whole run.
  TimerContext(Runtime& rt) : TimerContext(rt, rt.timers) {}

  TimerCells& timers;
};

}  // namespace sirvane
