// Every line of one script read with the real readers, and its labels: what completion,
// hover, navigation and signature help look at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lsp/line_reading.h"
#include "lsp/text_lines.h"

namespace sirvane {

struct LabelDefinition {
  std::string name;
  size_t line = 0;  // from 0, of its "frame" line
  size_t start = 0;
  size_t end = 0;  // the name's argument in that line
};

class ScriptOutline {
 public:
  // `text` must outlive the outline.
  ScriptOutline(std::string_view text, LineReader& reader);

  const TextLines& Lines() const { return lines_; }
  // The reading of line `index`; an empty one past the end of the script.
  const LineReading& Reading(size_t index) const;
  // The "frame" lines, in file order.
  const std::vector<LabelDefinition>& Labels() const { return labels_; }
  // The label a jump to `name` reaches (case ignored, the first of equal names); null if none.
  const LabelDefinition* FindLabel(std::string_view name) const;

 private:
  TextLines lines_;
  std::vector<LineReading> readings_;
  std::vector<LabelDefinition> labels_;
};

}  // namespace sirvane
