#include "expression/group_ends.h"

#include <cstddef>

namespace sirvane {

// A group closed inside an outer group always closes before the outer one, so the ends
// found here stay right when the parser later marks an outer group's ")" with a NUL.
void GroupEnds::Scan(const char* text, int32_t start) {
  scanned_ = true;
  start_ = start;
  closeAt_.clear();
  open_.clear();
  for (int32_t i = start; text[i] != '\0'; ++i) {
    closeAt_.push_back(-1);
    if (text[i] == '(') open_.push_back(i);
    if (text[i] == ')' && !open_.empty()) {
      closeAt_[static_cast<size_t>(open_.back() - start_)] = i;
      open_.pop_back();
    }
  }
}

int32_t GroupEnds::CloseOf(int32_t open) const {
  const int64_t at = static_cast<int64_t>(open) - start_;
  if (at < 0 || at >= static_cast<int64_t>(closeAt_.size())) return -1;
  return closeAt_[static_cast<size_t>(at)];
}

}  // namespace sirvane
