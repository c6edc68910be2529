/*
 * Works out from the script cells where the running line stands, for error messages, warnings and
 * the trace. CurrentLocation alone chooses between script and keyboard, and the functions after it
 * build on its result, so they all name the same place.
 */
#include "language/script_location.h"

#include <algorithm>

#include "language/line_context.h"

namespace sirvane {

std::string_view ScriptLineAt(std::string_view script, int32_t start) {
  // A negative start counts as 0 and one past the end as the end, so substr below cannot throw.
  size_t at = std::min(static_cast<size_t>(std::max(start, 0)), script.size());
  while (at < script.size() && script[at] == ' ') ++at;
  // Without an LF, find gives npos, the largest size_t, and the minimum is the script's end.
  const size_t end = std::min(script.find('\n', at), script.size());
  const std::string_view line = script.substr(at, end - at);
  return line.substr(0, line.find('\0'));
}

ScriptLocation CurrentLocation(const LineContext& rt) {
  const ScriptCells& s = rt.script;
  if (s.scriptPath.empty()) {
    std::string_view typed = s.LineBuffer;
    if (!typed.empty() && typed.back() == '\r') typed.remove_suffix(1);
    return {"(keyboard)", s.LineNumber, std::string(typed)};
  }
  return {s.scriptPath, s.fileLine, std::string(ScriptLineAt(s.ScriptBuffer, s.lineStart))};
}

std::string LocationText(const ScriptLocation& location) { return location.file + ":" + std::to_string(location.line); }

std::string PlaceOfLine(const LineContext& rt) {
  const ScriptLocation where = CurrentLocation(rt);
  return where.line > 0 ? LocationText(where) + ": " : std::string();
}

std::ostream& WarningAt(LineContext& rt) { return rt.machine.StandardError() << "sirvane: " << PlaceOfLine(rt); }

void TraceFetchedLine(LineContext& rt) {
  const ScriptLocation where = CurrentLocation(rt);
  rt.machine.Trace(where.file, where.line, where.text);
}

}  // namespace sirvane
