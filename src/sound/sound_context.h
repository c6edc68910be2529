// What the sound commands and the tick handler run on: the line cells, the evaluator and the
// sound cells.
#pragma once

#include "language/family_context.h"
#include "language/runtime.h"

namespace sirvane {

struct SoundCells;  // sound/sound_state.h

struct SoundContext : FamilyContext {
  SoundContext(ExpressionContext& line, SoundCells& soundCells) : FamilyContext(line), sound(soundCells) {}
  // Implicit: the interpreter and the families above call with the whole run.
  SoundContext(Runtime& rt) : SoundContext(rt, rt.sound) {}

  SoundCells& sound;
};

}  // namespace sirvane
