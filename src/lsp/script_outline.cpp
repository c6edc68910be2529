/*
 * Reads each line of a script once, at construction, and gathers the label definitions on the way;
 * later calls only look into readings_ and labels_. Entry i of readings_ belongs to line i of
 * lines_, but there are fewer readings than lines when a Ctrl-Z ends the script early.
 */
#include "lsp/script_outline.h"

#include "language/keywords.h"

namespace sirvane {

namespace {

constexpr char kCtrlZ = 26;  // the script's text ends there

}  // namespace

ScriptOutline::ScriptOutline(std::string_view text, LineReader& reader) : lines_(text) {
  bool ended = false;
  for (size_t i = 0; i < lines_.Count() && !ended; ++i) {
    std::string_view line = lines_.Line(i);
    const size_t stop = line.find(kCtrlZ);
    // The line that holds the Ctrl-Z is still read up to it; the loop stops after that line.
    ended = stop != std::string_view::npos;
    readings_.push_back(reader.Read(line.substr(0, stop)));
    for (const ArgumentReading& a : readings_.back().arguments) {
      if (a.argument->role == ArgumentRole::LabelDefinition && a.quoted) {
        labels_.push_back({a.value, i, a.start, a.end});
      }
    }
  }
}

const LineReading& ScriptOutline::Reading(size_t index) const {
  // Static, so that the reference returned stays valid.
  static const LineReading kNoLine;
  return index < readings_.size() ? readings_[index] : kNoLine;
}

const LabelDefinition* ScriptOutline::FindLabel(std::string_view name) const {
  for (const LabelDefinition& label : labels_) {
    if (EqualsIgnoringCase(label.name, name)) return &label;
  }
  return nullptr;
}

}  // namespace sirvane
