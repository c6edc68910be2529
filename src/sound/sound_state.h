// The sound cells: card set-up, FM driver shadows and the music player's state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace sirvane {

// The levels one program change leaves on a channel (LoadLevels).
struct ChannelLevel {
  uint16_t modulatorScaling = 0;  // byte 2 & 0xC0
  uint16_t carrierScaling = 0;    // byte 3 & 0xC0
  uint16_t modulatorLevel = 0;    // 63 - (byte 2 & 0x3F)
  uint16_t carrierLevel = 0;      // 63 - (byte 3 & 0x3F)
  uint16_t feedback = 0;          // byte 10 & 0x0E
};

struct SoundCells {
  Machine::TickVector savedTickVector;  // the vector found before the tick hook was installed

  // Card set-up.
  int16_t CardReady = 0;
  uint16_t FmBase = 0x388;
  int16_t BankSplit = 0;
  uint8_t RegisterBank = 0;  // 0 or 2
  uint8_t OutputLevel = 0;
  bool cardDetectedOnce = false;

  // FM driver.
  std::array<ChannelLevel, 16> ChannelLevels{};
  std::array<uint8_t, 16> FreqShadow{};
  std::array<uint8_t, 16> KeyShadow{};
  std::array<uint16_t, 16> PitchShift{};
  int16_t ShiftUp = 0;
  int16_t RhythmMode = 0;
  uint16_t RhythmShadow = 0;

  // Music player. SongImage holds the song's first 64 KiB at most, what 16-bit offsets
  // address; nothing is ever read outside the image.
  std::vector<uint8_t> SongImage;  // the song file, up to kAddressableSongBytes
  uint32_t MusicPointer = 0;
  uint32_t InstrumentBlock = 0;
  uint16_t EventDelay = 0;
  uint16_t EventClock = 0;
  int16_t SongRunning = 0;
  int16_t SongEnded = 0;
  uint8_t RunningKind = 0;  // 0 none, 1 note event, 2 controller
  uint16_t currentChannel = 0;
  uint16_t currentNote = 0;
  uint16_t EventVelocity = 0;
  std::array<uint16_t, 16> LastNote{};
  std::array<uint16_t, 16> ChannelProgram{};
  int16_t TempoKeysEnabled = 0;
  int16_t Transpose = 0;
  uint16_t SongTempo = 0;
  std::string MusicName;  // kept whole, whatever its length
};

}  // namespace sirvane
