// The form of every message a tool writes about a file: "program: file:line: problem".
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace sirvane::tools {

inline constexpr int kBadInput = 1;

// "<program>: <file>:<line>: <problem>", or "<program>: <file>: <problem>" for line 0.
void ReportProblem(std::ostream& err, std::string_view program, std::string_view file, int line,
                   std::string_view problem);

// "<program>: <problem>", then the short usage and where the whole help is.
void ReportUsageError(std::ostream& err, std::string_view program, std::string_view problem, std::string_view usage);

// Runs `work` and returns its status; a FileProblem, an InputError (about `inputName`) or any
// other exception becomes its message on `err` and status kBadInput.
int RunReportingProblems(std::string_view program, std::string_view inputName, std::ostream& err,
                         const std::function<int()>& work);

}  // namespace sirvane::tools
