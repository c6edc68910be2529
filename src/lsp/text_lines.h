// A document's lines as the show reads them (LF ends a line, a CR before it is dropped), and
// columns as the protocol counts them: UTF-16 code units.
#pragma once

#include <string_view>
#include <vector>

namespace sirvane {

class TextLines {
 public:
  explicit TextLines(std::string_view text);
  size_t Count() const { return lines_.size(); }
  // Line `index` (from 0) without its line ending; empty past the last line.
  std::string_view Line(size_t index) const { return index < lines_.size() ? lines_[index] : std::string_view(); }

 private:
  std::vector<std::string_view> lines_;
};

// The UTF-16 column of byte `offset` of `line`; a byte that starts no valid UTF-8 sequence
// counts as one unit.
int Utf16Column(std::string_view line, size_t offset);

// The byte offset of UTF-16 column `column` of `line`, at most the line's length.
size_t ByteOffset(std::string_view line, int column);

}  // namespace sirvane
