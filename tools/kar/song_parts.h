// Splits a song too long for one CMF file into parts the show plays one after another: the
// player is pointed at the next part right after the last event of the part before, and the
// next part's first event falls due on the tick it was meant for, so no tick is lost between.
#pragma once

#include <cstdint>
#include <vector>

#include "common/song.h"
#include "kar/timer_points.h"

namespace sirvane::tools {

struct SongParts {
  std::vector<Song> parts;               // the first one starts the song; the others follow
  std::vector<TimerPoints::Point> cues;  // cues[i]: the wait after which part i + 1 is cued
  uint32_t endTick = 0;                  // the song's ticks up to its end, over all parts
  uint32_t cutAtTick = 0;                // 0, or where the song ends for lack of a later cue point
};

// The song as it is when it fits, else in parts. A part ends on a timer point (a tick a
// "waittimer" ends on) after which no event falls for the most ticks among the points near the
// end of what fits, so that the cue comes well before the next part's first event.
SongParts SplitToFit(const Song& song);

}  // namespace sirvane::tools
