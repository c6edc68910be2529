/*
 * Runs a converter tool from arguments to exit status: parse, read, convert, show notes, write.
 * The steps after parsing run inside RunReportingProblems, so their exceptions become messages.
 */
#include "common/tool_runner.h"

#include "common/tool_io.h"
#include "common/tool_messages.h"

namespace sirvane::tools {

int RunTool(const ToolInfo& info, const std::vector<std::string>& args, const Converter& convert, std::ostream& out,
            std::ostream& err, const ToolExtras& extras) {
  ToolCommandLine commandLine(info);
  std::string inputPath;
  std::string outputPath;
  commandLine.App().add_option("input", inputPath, "the source file (- for standard input)")->required();
  commandLine.App().add_option("-o,--output", outputPath, "the file to write (- for standard output)")->required();
  if (extras.addOptions) extras.addOptions(commandLine.App());
  if (const auto status = commandLine.Parse(args, out, err)) return *status;

  const std::string inputName = InputName(inputPath);
  return RunReportingProblems(info.name, inputName, err, [&] {
    // The input is read completely before any output is written, so both paths may name the same
    // file.
    const std::vector<uint8_t> output = convert(ReadToolInput(inputPath), outputPath);
    // Read only after convert has returned, so convert can fill the list the pointer refers to.
    if (extras.notes) {
      for (const std::string& note : *extras.notes) ReportProblem(err, info.name, inputName, 0, note);
    }
    WriteToolOutput(outputPath, output);
    return 0;
  });
}

}  // namespace sirvane::tools
