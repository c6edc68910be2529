// Arranges a MIDI performance for the chip: instruments from a GM bank, the notes of 16 MIDI
// channels on the 9 FM channels (or 6 and the rhythm section), pitch bends as pitch shifts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/song.h"
#include "kar/gm_bank.h"
#include "kar/midi_performance.h"

namespace sirvane::tools {

struct ArrangeOptions {
  uint16_t clockRate = 140;
  bool rhythm = true;      // the drum channel on the rhythm section, the other channels on 6 FM channels
  bool bends = true;       // pitch bends as pitch-shift controllers where they fit
  int melodyChannel = -1;  // its notes are the last to lose their FM channel
};

struct ArrangeSummary {
  int notesPlayed = 0;
  int notesCut = 0;         // ended early to free an FM channel for a newer note
  int overlapsTrimmed = 0;  // ended a moment early (a legato overlap) for a newer note
  int notesDropped = 0;     // no FM channel or no drum sound for them
  double firstDropped = 0;  // the MIDI time of the first, in seconds
  int notesOutOfRange = 0;  // below C#0 or above C8: the player plays them at the edge
  int bendsLeftOut = 0;     // wider than a semitone, or against the shift direction another channel holds
  int programsMerged = 0;   // GM programs played with a kept instrument of their family
  double liftDecibels = 0;  // every note made louder by this, for the loudness lost to cut notes
  std::array<bool, kChannelCount> fmChannels{};
};

struct Arrangement {
  Song song;
  ArrangeSummary summary;
  double tickSeconds = 0;             // the timer's true period at the song's clock rate
  std::vector<uint32_t> playedTicks;  // the tick the player counts, by the tick of the MIDI time
};

// The timer divisor the player sets for a clock rate, and so the length of one song tick.
double TickSeconds(uint16_t clockRate);

// The song starts this many ticks before its first MIDI moment: time to load the instruments a
// few at a time, since a tick that loads many runs past the next timer interrupt.
inline constexpr uint32_t kLeadInTicks = 32;

// The song tick of a moment of the MIDI song.
uint32_t SongTick(double seconds, double tickSeconds);

Arrangement Arrange(const MidiPerformance& performance, const GmBank& bank, const ArrangeOptions& options);

}  // namespace sirvane::tools
