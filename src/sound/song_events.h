// The song events of each timer tick: the event loop over the CMF stream.
#pragma once
#include "sound/sound_context.h"

namespace sirvane {

// On each tick, after the key poll: when the wait before the next event has run out, plays
// every event that is due.
void PlayDueSongEvents(SoundContext& rt);

}  // namespace sirvane
