// How long the player's tick handler spends on a song's events, and where that moves them: a tick
// whose register writes outlast the timer period delays the next interrupt, and one that outlasts
// two periods loses interrupts, so every later event would come late.
#pragma once

#include <vector>

#include "common/song.h"

namespace sirvane::tools {

// Moves the events (ticks counted in timer interrupts from the song's start) onto the ticks the
// player counts, which are the interrupts it is given: an event meant for an interrupt that is
// lost goes with the next one given, so that no event falls behind the time it was meant for.
// Returns, by the tick an event was meant for, the tick it is played on.
std::vector<uint32_t> FitEventsToHandler(Song& song, double tickSeconds, bool rhythm);

// The tick the player counts for a tick meant, from the table FitEventsToHandler returns.
uint32_t PlayedTick(const std::vector<uint32_t>& playedTicks, uint32_t meant);

}  // namespace sirvane::tools
