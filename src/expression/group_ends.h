// Where each "(" of an expression text is closed, found in one pass over the text.
#pragma once

#include <cstdint>
#include <vector>

namespace sirvane {

class GroupEnds {
 public:
  void Clear() { scanned_ = false; }  // for a new text; the storage stays
  // Matches the parentheses of `text` from `start` up to its NUL.
  void Scan(const char* text, int32_t start);
  bool Scanned() const { return scanned_; }
  // The ")" that closes the "(" at `open`; -1 when the NUL comes first.
  int32_t CloseOf(int32_t open) const;

 private:
  bool scanned_ = false;
  int32_t start_ = 0;
  std::vector<int32_t> closeAt_;  // by offset from start_; -1 where nothing closes
  std::vector<int32_t> open_;     // the "(" not yet closed, during a scan
};

}  // namespace sirvane
