// The sound cells: card set-up, FM driver shadows and the music player's state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane {

struct SoundCells {
  // Card set-up.
  int16_t CardReady = 0;
  uint16_t FmBase = 0x388;
  int16_t BankSplit = 0;
  uint8_t RegisterBank = 0;     // 0 or 2
  uint8_t OutputLevel = 0;
  bool cardDetectedOnce = false;

  // FM driver.
  std::array<uint8_t, 16> FreqShadow{};
  std::array<uint8_t, 16> KeyShadow{};
  std::array<uint16_t, 16> PitchShift{};
  int16_t ShiftUp = 0;
  int16_t RhythmMode = 0;
  uint16_t RhythmShadow = 0;

  // Music player.
  std::vector<uint8_t> SongImage;  // the whole song file
  uint32_t MusicPointer = 0;
  uint32_t InstrumentBlock = 0;
  uint16_t EventDelay = 0;
  uint16_t EventClock = 0;
  int16_t SongRunning = 0;
  int16_t SongEnded = 0;
  int16_t TempoKeysEnabled = 0;
  int16_t Transpose = 0;
  uint16_t SongTempo = 0;
  std::string MusicName;
};

}  // namespace sirvane
