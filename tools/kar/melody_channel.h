// Guesses which MIDI channel carries a song's tune, the one whose notes a voice shortage spares.
#pragma once

#include <vector>

#include "kar/midi_performance.h"
#include "kar/song_words.h"

namespace sirvane::tools {

// The channel whose notes most often start with a syllable of the words; without words, the
// highest channel on average among those playing at least an eighth of the notes. -1 for none.
int MelodyChannel(const MidiPerformance& performance, const std::vector<Syllable>& syllables);

}  // namespace sirvane::tools
