/*
 * Parses a plain PPM into packed 24-bit pixels. PpmTokens walks the text once, skipping blanks and
 * comments and counting lines. ReadPlainPpm pulls the magic word, the two sides, the maximum and
 * then three components a pixel from it, in that order. A missing or extra value ends the read
 * with an InputError.
 */
#include "pcx/ppm_input.h"

#include <string>

#include "common/input_error.h"
#include "common/word_lines.h"

namespace sirvane::tools {

namespace {

// The values of a PPM, token by token, with the line each is on; '#' starts a comment.
class PpmTokens {
 public:
  explicit PpmTokens(std::string_view text) : text_(text) {}

  // Leaves the token and its line untouched at the end of the text. A token ends at a blank, a
  // line break or '#', so 12#x gives 12 and the rest is a comment.
  bool Next(std::string_view& token) {
    for (;;) {
      if (pos_ >= text_.size()) return false;
      const char c = text_[pos_];
      if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else {
        break;
      }
    }
    const size_t start = pos_;
    tokenLine_ = line_;
    while (pos_ < text_.size() && std::string_view(" \t\r\n#").find(text_[pos_]) == std::string_view::npos) ++pos_;
    token = text_.substr(start, pos_ - start);
    return true;
  }

  long Number(long low, long high, std::string_view what) {
    std::string_view token;
    // Next has not moved the token line, so the error names the line of the last value that was
    // there.
    if (!Next(token)) throw InputError(tokenLine_, "the picture ends before " + std::string(what));
    return ParseNumber(token, low, high, tokenLine_, what);
  }

  int Line() const { return tokenLine_; }  // the line of the last value read

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int tokenLine_ = 1;
};

}  // namespace

// Only the first two characters are tested; text such as P3x passes here and is refused by
// ReadPlainPpm.
bool LooksLikePlainPpm(std::string_view text) { return text.starts_with("P3"); }

RgbPicture ReadPlainPpm(std::string_view text) {
  PpmTokens tokens(text);
  std::string_view magic;
  if (!tokens.Next(magic) || magic != "P3") throw InputError(1, "a plain PPM starts with 'P3'");
  RgbPicture picture;
  picture.width = static_cast<int>(tokens.Number(1, kMaxPictureSide, "the width"));
  picture.height = static_cast<int>(tokens.Number(1, kMaxPictureSide, "the height"));
  if (long{picture.width} * picture.height > kMaxPicturePixels) {
    throw InputError(tokens.Line(), "the picture has more than 67,108,864 pixels");
  }
  const long maximum = tokens.Number(1, 65535, "the maximum value");
  const size_t count = static_cast<size_t>(picture.width) * picture.height;
  picture.pixels.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Rgb rgb = 0;
    for (int component = 0; component < 3; ++component) {
      const std::string what = "pixel " + std::to_string(i) + " (of " + std::to_string(count) + ")";
      const long value = tokens.Number(0, maximum, what);
      // Scales to 0-255, rounding to nearest: 1 of a maximum of 2 gives (255 + 1) / 2 = 128, and a
      // maximum of 255 leaves values unchanged.
      rgb = rgb << 8 | static_cast<Rgb>((value * 255 + maximum / 2) / maximum);
    }
    picture.pixels.push_back(rgb);
  }
  std::string_view extra;
  if (tokens.Next(extra)) throw InputError(tokens.Line(), "more values than " + std::to_string(count) + " pixels");
  return picture;
}

}  // namespace sirvane::tools
