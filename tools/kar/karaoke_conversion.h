// The whole conversion of a MIDI song into the files of a karaoke show, and what it kept and lost.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kar/fm_arranger.h"
#include "kar/karaoke_show.h"

namespace sirvane::tools {

struct ConversionOptions {
  uint16_t clockRate = 140;
  bool rhythm = true;
  bool lyrics = true;
  ShowStyle style;
  std::string fallbackTitle;  // when the song names none
};

struct Conversion {
  std::map<std::string, std::vector<uint8_t>> files;  // by name in the show folder
  std::string title;
  std::string artist;
  ArrangeSummary arrangement;
  bool bendsLeftOutForSize = false;   // the song only fitted without its pitch bends
  std::optional<uint32_t> cutAtTick;  // the song only fitted up to this tick
  double seconds = 0;
  uint32_t ticks = 0;
  size_t cmfBytes = 0;
  size_t wordLines = 0;
  size_t wordLinesLeftOut = 0;
  std::vector<std::string> warnings;  // damage in the MIDI file that was read past
};

inline constexpr const char* kSongName = "song";

// Throws InputError for a file that is not a MIDI song or a song too long for the player.
Conversion ConvertToShow(const std::vector<uint8_t>& midi, const GmBank& bank, const ConversionOptions& options);

}  // namespace sirvane::tools
