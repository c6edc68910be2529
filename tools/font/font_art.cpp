/*
 * Builds a font file from lines of text art in one pass. A header line closes the glyph before it
 * and opens a new one under its number; each row line then sets bits in the open glyph. Closing
 * checks that all 24 rows came, so Read has to close once more after the last line. Only then are
 * the glyphs copied to their places in the file, and the first error ends the whole read.
 */
#include "font/font_art.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "common/input_error.h"
#include "common/word_lines.h"

namespace sirvane::tools {

namespace {

struct Glyph {
  std::string label;
  int line = 0;  // the line of its header
  int rows = 0;  // art rows read so far
  // The parentheses matter: braces around the two values would make a vector of two bytes instead
  // of kGlyphSize zeros.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kGlyphSize, 0);
};

class GlyphArtReader {
 public:
  std::vector<uint8_t> Read(const std::vector<WordLine>& lines) {
    for (const WordLine& line : lines) {
      if (line.words[0] == "glyph") {
        Header(line);
      } else {
        Row(line);
      }
    }
    Close();
    if (glyphs_.empty()) throw InputError(0, "no glyphs (a glyph starts with 'glyph <name>')");
    // The map is ordered, so its last key is the highest glyph number and sets the file size: with
    // 40 the highest, 80 + 72 * 41 = 3032 bytes. Numbers never used stay zero, which is a blank
    // glyph.
    std::vector<uint8_t> font(kFontHeaderSize + kGlyphSize * (glyphs_.rbegin()->first + 1), 0);
    for (const auto& [index, glyph] : glyphs_) {
      std::copy(glyph.bytes.begin(), glyph.bytes.end(), font.begin() + kFontHeaderSize + kGlyphSize * index);
    }
    return font;
  }

 private:
  // glyph <name> [at <number>]
  void Header(const WordLine& line) {
    // Comes first, so that a glyph short of rows is reported before any problem in the new header.
    Close();
    if (line.words.size() != 2 && !(line.words.size() == 4 && line.words[2] == "at")) {
      throw InputError(line.number, "expected 'glyph <name>' or 'glyph <name> at <number>'");
    }
    if (line.words.size() == 4) {
      next_ = static_cast<int>(ParseNumber(line.words[3], 0, kMaxGlyphs - 1, line.number, "a glyph number"));
    }
    // ParseNumber has checked a number given with "at", but counting on can still pass the end:
    // after a glyph at 136, next_ is 137.
    if (next_ >= kMaxGlyphs) {
      throw InputError(line.number, "glyph number " + std::to_string(next_) + " does not fit the font area (0 to " +
                                        std::to_string(kMaxGlyphs - 1) + ")");
    }
    if (const auto taken = glyphs_.find(next_); taken != glyphs_.end()) {
      throw InputError(line.number, "glyph number " + std::to_string(next_) + " is already '" + taken->second.label +
                                        "' (line " + std::to_string(taken->second.line) + ")");
    }
    current_ = next_++;
    glyphs_[*current_] = Glyph{line.words[1], line.number};
  }

  void Row(const WordLine& line) {
    if (!current_)
      throw InputError(line.number, "a row of pixels outside a glyph (a glyph starts with 'glyph <name>')");
    Glyph& glyph = glyphs_[*current_];
    if (line.words.size() != 1) throw InputError(line.number, "a row of pixels is one word of '#' and '.'");
    // Tested before any bit is set, which keeps the byte index below within the glyph's 72 bytes.
    if (glyph.rows == kGlyphSide) throw InputError(line.number, "glyph '" + glyph.label + "' already has its 24 rows");
    const std::string& row = line.words[0];
    if (row.size() != kGlyphSide) {
      throw InputError(line.number, "the row has " + std::to_string(row.size()) + " pixels, not 24");
    }
    for (int x = 0; x < kGlyphSide; ++x) {
      if (row[x] != '#' && row[x] != '.') {
        throw InputError(line.number, std::string("'") + row[x] + "' in column " + std::to_string(x + 1) +
                                          " ('#' is set, '.' is clear)");
      }
      // Three bytes a row, leftmost pixel in the top bit: x = 10 in row 2 sets 0x20 in byte 2 * 3
      // + 1 = 7.
      if (row[x] == '#') glyph.bytes[glyph.rows * 3 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    ++glyph.rows;
  }

  void Close() {
    if (!current_) return;
    const Glyph& glyph = glyphs_[*current_];
    if (glyph.rows != kGlyphSide) {
      throw InputError(glyph.line, "glyph '" + glyph.label + "' has " + std::to_string(glyph.rows) + " rows, not 24");
    }
    current_.reset();
  }

  std::map<int, Glyph> glyphs_;
  // The number of the open glyph; empty before the first header and after Close.
  std::optional<int> current_;
  // The number a header without "at" gets; one more than the glyph before it.
  int next_ = 0;
};

}  // namespace

std::vector<uint8_t> ReadGlyphArt(std::string_view text) { return GlyphArtReader().Read(ReadWordLines(text)); }

}  // namespace sirvane::tools
