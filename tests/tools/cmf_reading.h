// Reads a CMF file back the way the player walks it: header words, instruments and timed events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::testing {

struct CmfEvent {
  uint32_t tick = 0;
  std::vector<uint8_t> bytes;  // status and data, without the delay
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
// is followed by a note status), data bytes continue the last note or controller event (running
// status, given back as a whole event) and a byte from 0xF1 up ends the song.
CmfSong ReadCmf(std::vector<uint8_t> file);

}  // namespace sirvane::testing
