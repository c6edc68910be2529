/*
 * Lays out a diagnostic with its source line and a caret, and counts a list of diagnostics for the
 * closing summary line.
 */
#include "checker/diagnostics.h"

#include <algorithm>

namespace sirvane {

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

namespace {

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string FormatDiagnostic(const Diagnostic& d) {
  std::string text = d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                     (d.severity == Severity::Error ? "error: " : "warning: ") + d.message + "\n";
  text += "    " + d.lineText + "\n    ";
  // Tabs stay tabs under the line, so the caret stands under its character in any terminal.
  const size_t before = std::min(static_cast<size_t>(std::max(d.column - 1, 0)), d.lineText.size());
  // Column 5 gives four characters of padding and column 0 gives none. The clamp to the line's
  // length keeps the loop inside the text and puts a larger column's caret just past its end.
  for (size_t i = 0; i < before; ++i) text += d.lineText[i] == '\t' ? '\t' : ' ';
  return text + "^\n";
}

std::string CheckSummary(const std::vector<Diagnostic>& diagnostics, size_t scripts) {
  const size_t errors = static_cast<size_t>(std::count_if(
      diagnostics.begin(), diagnostics.end(), [](const Diagnostic& d) { return d.severity == Severity::Error; }));
  // Severity has two values, so whatever is no error is a warning.
  const size_t warnings = diagnostics.size() - errors;
  const std::string where = " in " + Count(scripts, "script", "scripts");
  if (diagnostics.empty()) return "no errors or warnings" + where;
  return Count(errors, "error", "errors") + " and " + Count(warnings, "warning", "warnings") + where;
}

}  // namespace sirvane
