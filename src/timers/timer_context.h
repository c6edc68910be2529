// What the timer commands and the tap log run on: the sound context (the song sets the pace of
// the timer points) and the timer cells.
#pragma once

#include "sound/sound_context.h"
#include "timers/timer_state.h"

namespace sirvane {

struct TimerContext : SoundContext {
  explicit TimerContext(Machine& m) : ExpressionContext(m), SoundContext(m) {}

  TimerCells timers;
};

}  // namespace sirvane
