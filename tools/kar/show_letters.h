// The letters a karaoke show draws its words in: the print family's built-in font when it has
// every letter of the words, else a 24x24 glyph font of the song's own, made from a TrueType
// font for exactly the letters the words use and drawn glyph by glyph with "putfont".
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace sirvane::tools {

class ShowLetters {
 public:
  ShowLetters() = default;  // the print family's font

  // The song's own font, `size` pixels high, from a TrueType font, for the letters of `texts`
  // (UTF-8). Letters the font lacks, and those past the glyphs the font area holds, are drawn as
  // the print family would draw them.
  ShowLetters(const std::vector<uint8_t>& trueType, int size, const std::vector<std::string>& texts);

  bool OwnFont() const { return !fontFile_.empty(); }
  const std::vector<uint8_t>& FontFile() const { return fontFile_; }
  int Advance() const { return advance_; }  // pixels from one letter to the next
  size_t LetterCount() const;               // of the own font, the blank included

  // UTF-8 text in the bytes the show draws: the print family's characters, or the glyph numbers
  // of the own font. A blank is 32 in both. Letters drawn plainer or left out go into Undrawn().
  std::string Encode(const std::string& text);
  const std::set<uint32_t>& Undrawn() const { return undrawn_; }

  // Drawn bytes as the text they show, in UTF-8, the apostrophe as U+2019 (never a single quote,
  // which would end a script's text).
  std::string Decode(const std::string& bytes) const;

 private:
  std::vector<uint8_t> fontFile_;
  std::vector<uint32_t> glyphs_;  // the character of glyph n; 0 for a blank glyph no letter uses
  int advance_ = 8;
  std::set<uint32_t> undrawn_;
};

// Whether the print family's font draws every letter of `texts` (UTF-8) as itself: the
// characters 32 to 125 but the single quote, and the typographic marks it has a near form of.
bool PrintFontDrawsAll(const std::vector<std::string>& texts);

// The TrueType fonts the own font is made from, as Debian's fonts-dejavu-core installs them: a
// monospaced one, so that the words keep the letter counts the layout works with.
std::vector<std::filesystem::path> DefaultLetterFonts();

}  // namespace sirvane::tools
