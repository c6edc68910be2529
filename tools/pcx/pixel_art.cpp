/*
 * Interprets a small drawing language line by line, painting straight into an indexed picture. The
 * size line comes first and fixes the canvas; each later statement defines a colour key or paints
 * with keys already defined, so later painting covers earlier. Statements share one position in
 * the list of lines, which lets a block of art take as many lines as it needs.
 */
#include "pcx/pixel_art.h"

#include <map>
#include <string>

#include "common/input_error.h"
#include "common/word_lines.h"

namespace sirvane::tools {

namespace {

constexpr long kMaxSide = 4096;

class PixelArtReader {
 public:
  explicit PixelArtReader(std::vector<WordLine> lines) : lines_(std::move(lines)) {}

  // Good for one call, since the finished picture is moved out of the reader.
  IndexedPicture Read() {
    if (lines_.empty()) throw InputError(0, "the picture is empty (expected 'size <width> <height>')");
    Size(lines_.front());
    // The loop has no step of its own: Statement moves the position past its line, and Art past
    // its rows too.
    for (size_t next = 1; next < lines_.size();) Statement(next);
    return std::move(picture_);
  }

 private:
  void Size(const WordLine& line) {
    if (line.words[0] != "size" || line.words.size() != 3) {
      throw InputError(line.number, "a picture starts with 'size <width> <height>'");
    }
    picture_.width = static_cast<int>(ParseNumber(line.words[1], 1, kMaxSide, line.number, "the width"));
    picture_.height = static_cast<int>(ParseNumber(line.words[2], 1, kMaxSide, line.number, "the height"));
    picture_.pixels.assign(static_cast<size_t>(picture_.width) * picture_.height, 0);
  }

  // Takes the line at the position and moves on before acting, so Art starts at its first row. The
  // reference stays valid because the list of lines does not change after construction.
  void Statement(size_t& next) {
    const WordLine& line = lines_[next++];
    const std::string& keyword = line.words[0];
    if (keyword == "colour" || keyword == "color") {
      Colour(line);
    } else if (keyword == "fill") {
      Expect(line, 2, "fill <key>");
      picture_.pixels.assign(picture_.pixels.size(), Index(line, line.words[1]));
    } else if (keyword == "rect") {
      Rectangle(line);
    } else if (keyword == "art") {
      Art(line, next);
    } else {
      throw InputError(line.number, "unknown statement '" + keyword + "' (colour, fill, rect or art)");
    }
  }

  void Colour(const WordLine& line) {
    Expect(line, 6, "colour <key> <index> <red> <green> <blue>");
    const std::string& key = line.words[1];
    if (key.size() != 1) throw InputError(line.number, "a colour key is one character, not '" + key + "'");
    // A key cannot be redefined, so its meaning holds from its definition to the end of the text.
    if (keys_.contains(key[0])) throw InputError(line.number, "key '" + key + "' is already a colour");
    const auto index = static_cast<uint8_t>(ParseNumber(line.words[2], 0, 255, line.number, "a palette index"));
    Rgb rgb = 0;
    for (int i = 0; i < 3; ++i)
      rgb = rgb << 8 | static_cast<Rgb>(ParseNumber(line.words[3 + i], 0, 255, line.number, "a colour component"));
    // Two keys may share an index if they give the same colour; a different one would recolour
    // pixels already drawn with that index.
    if (const auto used = indexColours_.find(index); used != indexColours_.end() && used->second != rgb) {
      throw InputError(line.number, "palette index " + std::to_string(index) + " already has another colour");
    }
    // This cannot wipe out any drawing: painting needs a defined key, so nothing has been painted
    // before the first colour.
    if (keys_.empty()) picture_.pixels.assign(picture_.pixels.size(), index);  // the first colour is the background
    keys_[key[0]] = index;
    indexColours_[index] = rgb;
    picture_.palette[index] = rgb;
  }

  void Rectangle(const WordLine& line) {
    Expect(line, 6, "rect <x> <y> <width> <height> <key>");
    const long x = ParseNumber(line.words[1], 0, picture_.width - 1, line.number, "x");
    const long y = ParseNumber(line.words[2], 0, picture_.height - 1, line.number, "y");
    // The upper limits depend on the corner just read, keeping the rectangle on the canvas: at x
    // 300 in a picture 320 wide, the width may be 1 to 20.
    const long w = ParseNumber(line.words[3], 1, picture_.width - x, line.number, "the width");
    const long h = ParseNumber(line.words[4], 1, picture_.height - y, line.number, "the height");
    const uint8_t index = Index(line, line.words[5]);
    for (long row = y; row < y + h; ++row) {
      for (long column = x; column < x + w; ++column) picture_.pixels[row * picture_.width + column] = index;
    }
  }

  // Paints rows downwards from the given corner, one pixel a character, until a line holding only
  // "end". Rows may differ in length, and each key in them must already be defined.
  void Art(const WordLine& header, size_t& next) {
    Expect(header, 3, "art <x> <y>");
    const long x = ParseNumber(header.words[1], 0, picture_.width - 1, header.number, "x");
    long y = ParseNumber(header.words[2], 0, picture_.height - 1, header.number, "y");
    for (; next < lines_.size(); ++y) {
      const WordLine& line = lines_[next++];
      // Tested before the bottom edge, so art that fills the last row can still be closed. It also
      // means that a row spelled "end" cannot be drawn.
      if (line.words.size() == 1 && line.words[0] == "end") return;
      if (line.words.size() != 1) throw InputError(line.number, "a row of art is one word (no blanks)");
      if (y >= picture_.height) throw InputError(line.number, "the art runs below the bottom edge");
      const std::string& row = line.words[0];
      // With x 10 in a picture 16 wide, 6 characters just fit and a seventh is refused.
      if (x + static_cast<long>(row.size()) > picture_.width) {
        throw InputError(line.number, "the row runs past the right edge");
      }
      for (size_t i = 0; i < row.size(); ++i) {
        picture_.pixels[y * picture_.width + x + static_cast<long>(i)] = Index(line, std::string(1, row[i]));
      }
    }
    // The lines ran out, so the error points back to where the art began.
    throw InputError(header.number, "'art' has no 'end'");
  }

  uint8_t Index(const WordLine& line, const std::string& key) const {
    // A word that is not exactly one character is treated like an undefined key, so both give the
    // same message.
    const auto found = key.size() == 1 ? keys_.find(key[0]) : keys_.end();
    if (found == keys_.end()) throw InputError(line.number, "'" + key + "' is not a colour key");
    return found->second;
  }

  // The count includes the keyword itself: "fill <key>" is 2 words.
  static void Expect(const WordLine& line, size_t words, const char* form) {
    if (line.words.size() != words) throw InputError(line.number, std::string("expected '") + form + "'");
  }

  std::vector<WordLine> lines_;
  IndexedPicture picture_;
  // Maps each key to its palette index; being empty also tells Colour that the first colour is
  // still to come.
  std::map<char, uint8_t> keys_;
  // Records which indices have been given a colour, which the palette cannot show because unset
  // entries look like black.
  std::map<uint8_t, Rgb> indexColours_;
};

}  // namespace

IndexedPicture ReadPixelArt(std::string_view text) { return PixelArtReader(ReadWordLines(text)).Read(); }

}  // namespace sirvane::tools
