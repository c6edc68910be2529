/*
 * Builds the table of jump targets from the script's "frame" lines and moves the script position
 * to them. Jumps search the table ScanLabels last filled, so it has to run before them.
 */
#include "language/labels.h"

#include "language/arguments.h"
#include "language/keywords.h"
#include "language/line_context.h"
#include "language/line_fetch.h"
#include "language/script_location.h"

namespace sirvane {

void ScanLabels(LineContext& rt) {
  ScriptCells& s = rt.script;
  s.Labels.clear();
  std::string word;  // the scan leaves CommandWord to the line that asked for it
  // Needs ScriptMode 1, since only then does FetchLine advance ScriptPosition. A script ending in
  // LF gives one last empty line, which moves the position to length + 1 and ends the loop.
  while (s.ScriptPosition <= s.ScriptLength()) {
    FetchLine(rt, word);
    if (EqualsIgnoringCase(word, "frame")) {
      ReadText(rt, rt.args.ArgumentWord);
      s.Labels.push_back({rt.args.ArgumentWord, s.ScriptPosition, s.nextFileLine});
    }
  }
  s.MoveTo(0, 1);
  s.LineNumber = 0;
  // Fetching the last line set this; left at 1, it would still ask for the end after the rewind.
  s.EndRequested = 0;
}

int32_t FindLabel(const LineContext& rt, std::string_view name) {
  const auto& labels = rt.script.Labels;
  for (size_t index = 0; index < labels.size(); ++index) {
    if (EqualsIgnoringCase(name, labels[index].name)) return static_cast<int32_t>(index);
  }
  return static_cast<int32_t>(labels.size());
}

void JumpToLabel(LineContext& rt, std::string_view name) {
  ScriptCells& s = rt.script;
  const int32_t index = FindLabel(rt, name);
  if (index < static_cast<int32_t>(s.Labels.size())) {
    const Label& label = s.Labels[static_cast<size_t>(index)];
    s.MoveTo(label.position, label.fileLine);
    return;
  }
  WarningAt(rt) << "no label '" << name << "' for the jump; going to the start of the script\n";
  s.MoveTo(0, 1);
}

}  // namespace sirvane
