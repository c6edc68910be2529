// Reads a standard MIDI file (format 0 or 1) into one time-ordered list of its events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::tools {

enum class MidiEventKind { kChannel, kMeta, kSysEx };

struct MidiEvent {
  uint64_t pulse = 0;  // from the start of the song, in the file's time division
  int track = 0;
  MidiEventKind kind = MidiEventKind::kChannel;
  uint8_t status = 0;         // channel events: 0x80 to 0xEF; meta: its type
  std::vector<uint8_t> data;  // channel events: their 1 or 2 data bytes; meta: the payload
};

struct MidiFile {
  int format = 0;
  int trackCount = 0;
  // Pulses a quarter note, or with `smpte` the pulses a second (frames a second × pulses a frame).
  uint32_t division = 0;
  bool smpte = false;
  std::vector<MidiEvent> events;      // by pulse; events at one pulse keep track, then file order
  std::vector<std::string> warnings;  // damage that was read past ("track 2 ends without ...")
};

// Throws InputError (line 0) when the bytes are not a MIDI file that can be read; damage a song
// survives (a track cut short, a missing end-of-track) is read past and listed in `warnings`.
MidiFile ReadMidiFile(const std::vector<uint8_t>& bytes);

}  // namespace sirvane::tools
