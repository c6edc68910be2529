/*
 * Binds a sound context to the run's own sound cells.
 */
#include "sound/sound_context.h"

#include "language/runtime.h"

namespace sirvane {

SoundContext::SoundContext(Runtime& rt) : SoundContext(rt, rt.sound) {}

}  // namespace sirvane
