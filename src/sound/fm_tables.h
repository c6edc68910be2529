// Fixed tables of the FM driver: pitches, the note map, and the registers of the 16 music channels.
#pragma once

#include <array>
#include <cstdint>

namespace sirvane {

// F-numbers of the 18 semitone steps from C sharp of block 0 upward; music notes use 0 to 11.
inline constexpr std::array<uint16_t, 18> FNumberTable = {363, 385, 408, 432, 458, 485, 514, 544, 577,
                                                          611, 647, 686, 727, 770, 816, 864, 916, 970};

// The F-number distance from each step to the semitone below, for pitch shifts.
inline constexpr std::array<uint16_t, 18> FStepTable = {21, 22, 23, 24, 26, 27, 29, 30, 33,
                                                        34, 36, 39, 41, 43, 46, 48, 52, 54};

struct NotePitch {
  uint8_t semitone;  // index into FNumberTable
  uint8_t block;
};

inline constexpr int kNoteMapSize = 121;

// Note index to (semitone, block): 13 is C sharp of block 0; the map saturates at (0, 0)
// below and at (11, 7) from 108 up.
inline constexpr std::array<NotePitch, kNoteMapSize> NoteMap = [] {
  std::array<NotePitch, kNoteMapSize> map{};
  for (int i = 0; i < kNoteMapSize; ++i) {
    const int step = i < 13 ? 0 : (i > 108 ? 95 : i - 13);
    map[static_cast<size_t>(i)] = {static_cast<uint8_t>(step % 12), static_cast<uint8_t>(step / 12)};
  }
  return map;
}();

// An index outside the map is clamped to its ends.
constexpr NotePitch LookUpNote(int index) {
  return NoteMap[static_cast<size_t>(index < 0 ? 0 : (index >= kNoteMapSize ? kNoteMapSize - 1 : index))];
}

// Output level bytes for the levels 0 (silent) to 8 (full).
inline constexpr std::array<uint8_t, 9> OutputLevelTable = {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00};

struct ChannelRegisters {
  uint8_t modulator;  // 0x20-group register of the modulator
  uint8_t carrier;    // 0x20-group register of the carrier
  uint8_t feedback;   // 0xC0-group register
};

// Channels 9 and 10 have no operators: every register is 0x00, the level registers 0x40.
inline constexpr std::array<ChannelRegisters, 16> kChannelRegisters = {{
    {0x20, 0x23, 0xC0},
    {0x21, 0x24, 0xC1},
    {0x22, 0x25, 0xC2},
    {0x28, 0x2B, 0xC3},
    {0x29, 0x2C, 0xC4},
    {0x2A, 0x2D, 0xC5},
    {0x30, 0x33, 0xC6},
    {0x31, 0x34, 0xC7},
    {0x32, 0x35, 0xC8},
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00},
    {0x30, 0x33, 0xC6},
    {0x34, 0x34, 0xC7},
    {0x32, 0x32, 0xC8},
    {0x35, 0x35, 0xC8},
    {0x31, 0x31, 0xC7},
}};

inline constexpr bool HasNoOperators(int channel) { return channel == 9 || channel == 10; }

// The register of an operator in the 0x40, 0x60, 0x80 or 0xE0 group (groupBase - 0x20 added
// to its 0x20-group register).
constexpr uint8_t OperatorRegister(int channel, bool carrier, uint8_t groupBase) {
  if (HasNoOperators(channel)) return groupBase == 0x40 ? 0x40 : 0x00;
  const auto& r = kChannelRegisters[static_cast<size_t>(channel)];
  return static_cast<uint8_t>((carrier ? r.carrier : r.modulator) + (groupBase - 0x20));
}

constexpr uint8_t CarrierLevelRegister(int channel) { return OperatorRegister(channel, true, 0x40); }
constexpr uint8_t ModulatorLevelRegister(int channel) { return OperatorRegister(channel, false, 0x40); }

}  // namespace sirvane
