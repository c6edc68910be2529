// Where the interpreter stands: the file, line number and text of the line being run.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace sirvane {

struct LineContext;  // language/line_context.h

struct ScriptLocation {
  std::string file;  // the script as the user names it; "(keyboard)" for a typed line
  int line = 0;      // counted from 1 in the file, whatever the gotos did (fileLine)
  std::string text;  // the line as it was fetched
};

// The line starting at `start`: leading spaces skipped, up to the LF or the end, cut at a
// zero byte as a terminated line is.
std::string_view ScriptLineAt(std::string_view script, int32_t start);

// The script line being run (also while a command reads a typed line), or the typed line
// when no script has been loaded (keyboard mode).
ScriptLocation CurrentLocation(const LineContext& rt);

// "FILE:LINE".
std::string LocationText(const ScriptLocation& location);

// "FILE:LINE: " of the running line, or "" before any line has run.
std::string PlaceOfLine(const LineContext& rt);

// Begins a warning about the running line: writes "sirvane: FILE:LINE: " on standard error
// ("sirvane: " before any line has run) and returns that stream for the rest, which ends
// with "\n".
std::ostream& WarningAt(LineContext& rt);

// One trace event for the line just fetched.
void TraceFetchedLine(LineContext& rt);

}  // namespace sirvane
