/*
 * Splits a text into lines and converts between byte offsets and UTF-16 columns. The lines are
 * views into the text given, which must outlive them. Both conversions walk from the start of the
 * line by CharacterAt, so they agree on where characters begin.
 */
#include "lsp/text_lines.h"

namespace sirvane {

namespace {

struct Character {
  size_t bytes = 1;  // of its UTF-8 sequence
  int units = 1;     // of UTF-16
};

// The character that starts at `at`: a valid UTF-8 sequence, else the single byte.
Character CharacterAt(std::string_view line, size_t at) {
  const auto lead = static_cast<unsigned char>(line[at]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // A sequence cut off by the end of the line counts as single bytes.
  if (length == 0 || at + length > line.size()) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(line[at + i]) & 0xC0) != 0x80) return {};
  }
  // Four bytes encode a character above U+FFFF, which takes a surrogate pair in UTF-16.
  return {length, length == 4 ? 2 : 1};
}

}  // namespace

TextLines::TextLines(std::string_view text) {
  while (true) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    // The rest after the last LF is a line too, even when empty: "a\n" gives "a" and "", and an
    // empty text gives one empty line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

int Utf16Column(std::string_view line, size_t offset) {
  int column = 0;
  // An offset inside a character counts the whole character.
  for (size_t at = 0; at < offset && at < line.size();) {
    const Character c = CharacterAt(line, at);
    at += c.bytes;
    column += c.units;
  }
  return column;
}

size_t ByteOffset(std::string_view line, int column) {
  size_t at = 0;
  // A column in the middle of a surrogate pair lands behind it: column 1 of a line that starts
  // with a four-byte character gives byte 4.
  for (int units = 0; at < line.size() && units < column;) {
    const Character c = CharacterAt(line, at);
    at += c.bytes;
    units += c.units;
  }
  return at;
}

}  // namespace sirvane
