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
  // A TrueType font (monospaced) for the letters the player's font lacks; none: drawn plainer.
  std::vector<uint8_t> letterFont;
};

struct Conversion {
  std::map<std::string, std::vector<uint8_t>> files;  // by name in the show folder
  std::string title;
  std::string artist;
  ArrangeSummary arrangement;
  std::optional<double> cutAtSeconds;  // the song ends here: nothing later can be cued
  double seconds = 0;
  uint32_t ticks = 0;
  size_t cmfBytes = 0;             // of all its CMF files
  size_t songFiles = 0;            // song.cmf, song2.cmf, ... played one after another
  std::vector<DisplayLine> lines;  // the words as the show lays them out, at their MIDI times, in UTF-8
  size_t ownLetters = 0;           // in letters.fnt; 0: the words are drawn in the player's font
  size_t wordLines = 0;
  size_t wordLinesLeftOut = 0;
  bool songLost = false;              // notes dropped or the song cut: the show plays less than the file
  std::vector<std::string> warnings;  // damage in the MIDI file that was read past
};

inline constexpr const char* kSongName = "song";

// sirvane-kar's status when the show is made but plays less than the file (named on standard error).
inline constexpr int kSongPartlyMade = 3;

// Throws InputError for a file that is not a MIDI song or a song too long for the player.
Conversion ConvertToShow(const std::vector<uint8_t>& midi, const GmBank& bank, const ConversionOptions& options);

}  // namespace sirvane::tools
