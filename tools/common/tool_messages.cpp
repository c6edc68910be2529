/*
 * Formats the tools' messages and turns exceptions into them. RunReportingProblems runs the work,
 * passes its status through, and sends each caught exception to ReportProblem before returning
 * kBadInput.
 */
#include "common/tool_messages.h"

#include <exception>

#include "common/input_error.h"
#include "common/tool_io.h"

namespace sirvane::tools {

void ReportProblem(std::ostream& err, std::string_view program, std::string_view file, int line,
                   std::string_view problem) {
  err << program << ": " << file;
  if (line > 0) err << ":" << line;
  err << ": " << problem << "\n";
}

void ReportUsageError(std::ostream& err, std::string_view program, std::string_view problem, std::string_view usage) {
  err << program << ": " << problem << "\n"
      << "Usage: " << program << " " << usage << "\n"
      << "Try '" << program << " --help' for more.\n";
}

int RunReportingProblems(std::string_view program, std::string_view inputName, std::ostream& err,
                         const std::function<int()>& work) {
  // The handlers go from specific to general, because std::exception would catch the others too.
  // FileProblem brings its own file name, which may be the output's; the rest are reported against
  // inputName.
  try {
    return work();
  } catch (const FileProblem& e) {
    ReportProblem(err, program, e.File(), 0, e.what());
  } catch (const InputError& e) {
    ReportProblem(err, program, inputName, e.Line(), e.what());
  } catch (const std::bad_alloc&) {
    ReportProblem(err, program, inputName, 0, "too large to convert in the memory there is");
  } catch (const std::exception& e) {
    ReportProblem(err, program, inputName, 0, std::string("cannot be converted: ") + e.what());
  }
  return kBadInput;
}

}  // namespace sirvane::tools
