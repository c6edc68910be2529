// The song events of each timer tick: the event loop over the CMF stream.
#pragma once

namespace sirvane {

struct Runtime;

// On each tick, after the key poll: when the wait before the next event has run out, plays
// every event that is due.
void PlayDueSongEvents(Runtime& rt);

}  // namespace sirvane
