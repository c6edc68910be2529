// Writes the script of a karaoke show: a title page, the song, and its words line by line on
// their ticks, the line being sung in one colour and the next line in another, in the print
// family's font or in the song's own (show_letters.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kar/show_letters.h"
#include "kar/song_words.h"
#include "kar/timer_points.h"

namespace sirvane::tools {

struct ShowStyle {
  std::string name;  // "classic" or "big"
  int scale = 1;     // of the print family's letters
  std::string sung;  // colour names
  std::string next;
  std::string background;
  int titleY = 0;  // rows of the screen
  int firstRowY = 0;
  int secondRowY = 0;
  int fontSize = 0;       // pixels high, of the song's own letters
  int titleFontSize = 0;  // and of the title page's
  int fontFirstRowY = 0;
  int fontSecondRowY = 0;
  // Letters a line holds, in the print family's font or in letters `advance` pixels apart.
  size_t LineWidth() const { return static_cast<size_t>(320 / (8 * scale)); }
  size_t LineWidth(const ShowLetters& letters) const;
};

// The layout styles by name; nothing for a name that is not one.
const ShowStyle* FindShowStyle(const std::string& name);
std::vector<std::string> ShowStyleNames();

// After the wait on `point` the show points the player at the next part of the song.
struct SongCue {
  TimerPoints::Point point;
  std::string songName;
};

struct ShowPlan {
  std::string title;
  std::string artist;
  std::string songName;  // the song file without ".cmf"
  uint16_t clockRate = 0;
  double tickSeconds = 0;
  uint32_t endTick = 0;               // the song's last tick
  std::vector<uint32_t> playedTicks;  // the tick the player counts, by the tick of a MIDI time
  std::vector<SongCue> cues;          // in time order
  std::vector<DisplayLine> lines;
  ShowLetters letters;      // the words are in its bytes
  ShowLetters nameLetters;  // the title and the artist: `letters`, or a larger font of their own
};

// The song's own letters and the palette that puts the background's colour at entry 0, where
// "putfont" paints a glyph's clear pixels; the script loads them by these names.
inline constexpr const char* kLettersFile = "letters.fnt";
inline constexpr const char* kNameLettersFile = "title.fnt";
inline constexpr const char* kPaletteFile = "colours.pcx";

struct ShowScript {
  std::string text;
  size_t linesTimed = 0;     // lines of words shown on a timer point
  size_t linesLeftOut = 0;   // past the last point a wait can name
  bool palette = false;      // the script loads kPaletteFile
  bool nameLetters = false;  // and kNameLettersFile
};

ShowScript WriteShowScript(const ShowPlan& plan, const ShowStyle& style);

}  // namespace sirvane::tools
