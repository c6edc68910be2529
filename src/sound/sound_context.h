// What the sound commands and the tick handler run on: the line cells, the evaluator and the
// sound cells.
#pragma once

#include "expression/expression_context.h"
#include "sound/sound_state.h"

namespace sirvane {

// The line and the evaluator are a virtual base, so that the family contexts of one run
// (interpreter/runtime.h) share them; the run, as the most derived, is the one that builds them.
struct SoundContext : virtual ExpressionContext {
  explicit SoundContext(Machine& m) : ExpressionContext(m) {}

  SoundCells sound;
};

}  // namespace sirvane
