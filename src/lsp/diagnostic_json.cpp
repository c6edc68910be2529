/*
 * Turns a checker diagnostic into the protocol's JSON, marking the text from the reported column
 * to the end of the token found there.
 */
#include "lsp/diagnostic_json.h"

#include <algorithm>

#include "language/arguments.h"
#include "lsp/text_lines.h"

namespace sirvane {

namespace {

enum class DiagnosticSeverity : int { Error = 1, Warning = 2 };
constexpr char kQuote = '\'';

// The end of what starts at `start`: a quoted text to its closing quote, else a word.
size_t EndOfToken(std::string_view line, size_t start) {
  if (start >= line.size()) return line.size();
  if (line[start] == kQuote) {
    const size_t close = line.find(kQuote, start + 1);
    return close == std::string_view::npos ? line.size() : close + 1;
  }
  // The first character is taken whatever it is, so a column on a comma or a blank still marks at
  // least one character.
  size_t end = start + 1;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != ',' && line[end] != kQuote) ++end;
  return end;
}

}  // namespace

Json DiagnosticJson(const Diagnostic& d) {
  const std::string_view line = d.lineText;
  // Columns count from 1, so column 5 gives offset 4; column 0 gives 0, and one past the text
  // gives the line's end, where the range is empty.
  const size_t start = std::min(static_cast<size_t>(std::max(d.column - 1, 0)), line.size());
  const int row = std::max(d.line - 1, 0);
  return {{"range", RangeJson(row, Utf16Column(line, start), Utf16Column(line, EndOfToken(line, start)))},
          {"severity",
           static_cast<int>(d.severity == Severity::Error ? DiagnosticSeverity::Error : DiagnosticSeverity::Warning)},
          {"source", "sirvane"},
          {"message", d.message}};
}

}  // namespace sirvane
