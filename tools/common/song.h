// A song as its notation describes it: the header values, the instruments and every timed event.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::tools {

inline constexpr int kChannelCount = 16;
// The player loads instruments by the program number's low four bits, so 16 is the usable count.
inline constexpr int kMaxInstruments = 16;
inline constexpr int kInstrumentRegisterCount = 11;
// The controllers the player acts on: rhythm mode, and pitch shifts up and down.
inline constexpr uint8_t kRhythmController = 103;
inline constexpr uint8_t kShiftUpController = 104;
inline constexpr uint8_t kShiftDownController = 105;

struct Instrument {
  std::string name;
  std::array<uint8_t, kInstrumentRegisterCount> registers{};  // the order of the instrument record
};

// One event of the stream: its status byte and data bytes, at an absolute tick.
struct SongEvent {
  uint32_t tick = 0;
  int line = 0;  // the source line that made it
  std::vector<uint8_t> bytes;
};

struct Song {
  uint16_t ticksPerQuarter = 48;
  uint16_t clockRate = 96;  // ticks per second
  std::vector<Instrument> instruments;
  std::array<bool, kChannelCount> channelsInUse{};
  std::vector<SongEvent> events;  // in the order the notation made them
  uint32_t endTick = 0;           // when the end marker falls (the end of the longest channel)
};

}  // namespace sirvane::tools
