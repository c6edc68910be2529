// What a MIDI song plays, in seconds: its notes with their programs and loudness, and its pitch bends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kar/midi_file.h"
#include "kar/tempo_map.h"

namespace sirvane::tools {

inline constexpr int kMidiChannelCount = 16;
inline constexpr int kDrumChannel = 9;  // General MIDI's channel 10, counted from 0
inline constexpr double kLongestSongSeconds = 3600;

struct MidiNote {
  int channel = 0;
  int note = 0;
  int velocity = 0;  // with the channel's volume and expression folded in, 1 to 127
  int program = 0;   // the channel's program when the note starts
  double start = 0;
  double end = 0;
};

struct MidiBend {
  int channel = 0;
  double time = 0;
  double semitones = 0;  // from the bend value and the channel's bend range
};

struct MidiPerformance {
  std::vector<MidiNote> notes;  // by start
  std::vector<MidiBend> bends;  // by time
  double end = 0;               // the last event of the song
  std::array<bool, kMidiChannelCount> channelsPlayed{};
  int notesPastLongest = 0;  // notes after kLongestSongSeconds, left out
};

MidiPerformance ReadPerformance(const MidiFile& song, const TempoMap& tempo);

}  // namespace sirvane::tools
