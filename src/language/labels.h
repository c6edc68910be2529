// Labels: the "frame" lines of a script, found by name for "goto" and every other jump.
#pragma once

#include <cstdint>
#include <string_view>

namespace sirvane {

struct LineContext;

// Records every "frame" line of the script with the position of the line after it, then
// rewinds: ScriptPosition and LineNumber 0, EndRequested cleared.
void ScanLabels(LineContext& rt);

// The index of `name` among the labels (case ignored; the first of equal names), or the
// label count when there is no such label.
int32_t FindLabel(const LineContext& rt, std::string_view name);

// Continues at the line after the label's "frame" line, as "goto" does; LineNumber and
// EndRequested are not changed. A name that is no label goes to the start of the script,
// with a warning on standard error naming the label and the line.
void JumpToLabel(LineContext& rt, std::string_view name);

}  // namespace sirvane
