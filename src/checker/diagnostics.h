// What the show checker found: errors and warnings at a file, line and column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sirvane {

enum class Severity { Error, Warning };

struct Diagnostic {
  std::string file;
  int line = 0;    // from 1
  int column = 0;  // from 1, in the line as written in the file
  Severity severity = Severity::Error;
  std::string message;
  std::string lineText;  // the line as written in the file
};

// "FILE:LINE:COLUMN: error: MESSAGE", then the line and a caret under the column.
std::string FormatDiagnostic(const Diagnostic& diagnostic);

// A name as a message quotes it: 'name'.
std::string Quoted(std::string_view text);

// "2 errors and 1 warning in 3 scripts" (or "no errors or warnings in 1 script").
std::string CheckSummary(const std::vector<Diagnostic>& diagnostics, size_t scripts);

}  // namespace sirvane
