// What a checked line does to the state of the run that the lines after it see, and the run's
// warnings that this state decides: a variable's value, the text file, the song, the bindings.
#include "checker/line_checker.h"
#include "interpreter/runtime.h"
#include "language/keywords.h"
#include "language/variables_access.h"
#include "menus/menu_state.h"

namespace sirvane {

// The text a reader took from a variable is known when every path agrees on the variable.
void LineChecker::FollowTextVariable(Text& text, int32_t start, int32_t end) {
  const std::string_view read(rt_.script.LineBuffer.data() + start, static_cast<size_t>(end - start));
  for (size_t i = 0; i + 1 < read.size(); ++i) {
    const char letter = FoldAsciiUpper(read[i]);
    if (letter < 'A' || letter > 'Z' || !IsVariableSuffix(read[i + 1])) continue;
    text.known = facts_.flow.Knows(letter, read[i + 1]);
    return;
  }
}

// "readfile": the variable (`name`, a letter and a suffix as written) takes a line of the open
// file; with none open it keeps its value.
void LineChecker::FollowFileLine(const std::string& name, int column) {
  if (facts_.flow.textFileOpen == Knowing::No) {
    Report(Severity::Warning, column,
           "readfile " + name.substr(0, 2) + ": no text file is open; the variable keeps its value");
    return;
  }
  facts_.flow.Forget(name[0], name[1]);
}

bool LineChecker::FollowBinding(const Text& label) {
  FlowState& flow = facts_.flow;
  if (flow.fewestBindings >= kKeyBindingSlots) {
    Report(
        Severity::Warning, label.column > 0 ? label.column : 1 + leadingSpaces_,
        "onkey: all " + std::to_string(kKeyBindingSlots) + " key bindings are in use; '" + keyText_ + "' is not bound");
    return false;
  }
  std::optional<std::string> folded;
  if (label.known) {
    folded = label.value;
    for (char& c : *folded) c = FoldAsciiLower(c);
  }
  flow.AddBinding(folded);
  if (keyText_.empty()) flow.fewestBindings = 0;  // a key name not known may be "clear"
  return true;
}

bool LineChecker::NoSongLoaded(int column) {
  if (facts_.flow.songLoaded != Knowing::No) return false;
  Report(Severity::Warning, column, "waittimer: no song with a clock rate has been loaded; not waiting");
  return true;
}

}  // namespace sirvane
