// CMF songs for tests: one writer of small songs, and one reader that walks a song as the player does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace sirvane::testing {

// The 16 bytes of one instrument record.
using Instrument = std::array<uint8_t, 16>;

// An instrument whose every byte is `fill`, except the listed ones.
Instrument MakeInstrument(std::initializer_list<std::pair<int, uint8_t>> bytes, uint8_t fill = 0);

// A CMF file: a 40-byte header, the instrument records, then the event stream (whose first
// byte is the delay before the first event).
std::string MakeSong(const std::vector<Instrument>& instruments, const std::vector<uint8_t>& stream,
                     uint16_t ticksPerSecond = 96);

struct CmfEvent {
  uint32_t tick = 0;
  std::vector<uint8_t> bytes;  // status and data, without the delay
  bool runningStatus = false;  // written as data bytes after an earlier event's status
};

struct CmfSong {
  std::vector<uint8_t> file;
  std::vector<CmfEvent> events;  // up to, not including, the end marker
  uint32_t endTick = 0;          // the tick of the end marker
  bool ended = false;            // an end marker was reached inside the file
  std::string problem;           // what stopped the walk early, if anything

  uint16_t Word(size_t offset) const { return static_cast<uint16_t>(file.at(offset) | file.at(offset + 1) << 8); }
};

// Walks the stream from the header's music offset as the player does: the first byte (the delay
// before the first event) is skipped, every event is followed by its delay (none when a controller
// is followed by a note status; an aftertouch's delay byte is read and not waited), data bytes
// continue the last note, note-off, controller, pressure or pitch-bend event (running status,
// given back as a whole event), a system-exclusive message is skipped to its 0xF7 and ends the
// running status, and a byte from 0xF1 up ends the song.
CmfSong ReadCmf(std::vector<uint8_t> file);

}  // namespace sirvane::testing
