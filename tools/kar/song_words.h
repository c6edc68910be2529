// The words of a MIDI song: lyric events, or text events in the .kar convention, grouped into
// the display lines of a show.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kar/midi_file.h"
#include "kar/tempo_map.h"

namespace sirvane::tools {

struct Syllable {
  double time = 0;
  std::string text;      // UTF-8, then in the bytes of the show's letters (show_letters.h)
  bool newLine = false;  // a line starts with it
  bool newParagraph = false;
};

struct SongWords {
  std::string title;
  std::string artist;
  std::vector<Syllable> syllables;
};

// A syllable of a display line: when it is sung, and the length of the line up to its end.
struct SungPart {
  double time = 0;
  size_t end = 0;
};

struct DisplayLine {
  double time = 0;  // when its first syllable is sung
  std::string text;
  bool newParagraph = false;
  std::vector<SungPart> parts;  // in order; the last ends with the line
};

// Lyric meta events when the song has them, else the text events of a .kar file (one with "@"
// header lines); "@T" text lines give the title and then the artist; '/' starts a line and '\'
// a paragraph, as do line ends in a lyric. A lyric file's title may come from its first track's
// name; other files' track names, copyright and text are never words nor title.
SongWords ReadSongWords(const MidiFile& song, const TempoMap& tempo);

// The words as lines of at most `width` characters, broken between words where they can be.
std::vector<DisplayLine> LayOutLines(const std::vector<Syllable>& syllables, size_t width);

// Text in the characters 32 to 125 that the print family draws, with no single quote (which
// would end a script's text argument): accented letters lose their accents, an apostrophe or
// single quote becomes '`', typographic double quotes '"', dashes '-', an ellipsis "...". The
// letters it cannot draw as themselves go into `undrawn`.
std::string PrintableText(const std::string& text, std::set<uint32_t>* undrawn = nullptr);

// "U+00E9 é" for a letter.
std::string LetterName(uint32_t point);

}  // namespace sirvane::tools
