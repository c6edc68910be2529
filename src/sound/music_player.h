// The CMF music player: loading, starting and stopping songs, and the events of each tick.
#pragma once

namespace sirvane {

struct Runtime;

// Step 2 of the tick handler: the song events that are due.
void PlayDueSongEvents(Runtime& rt);

}  // namespace sirvane
