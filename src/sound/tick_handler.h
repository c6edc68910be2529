// The handler on the user timer-tick interrupt (keyboard poll, song events, clocks), and the
// hook that holds it on the vector from start-up to shutdown.
#pragma once
#include "sound/sound_context.h"

namespace sirvane {

void TickHandler(SoundContext& rt);

// Saves the vector found into savedTickVector (TickHandler chains to it) and, with
// interrupts off, puts TickHandler in its place.
void InstallTickHook(SoundContext& rt);

// With interrupts off, puts the saved vector back. Does nothing when the hook is not installed.
void RemoveTickHook(SoundContext& rt);

}  // namespace sirvane
