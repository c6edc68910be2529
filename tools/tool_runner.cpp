#include "tool_runner.h"

#include "tool_io.h"
#include "tool_messages.h"

namespace sirvane::tools {

int RunTool(const ToolInfo& info, const std::vector<std::string>& args, const Converter& convert, std::ostream& out,
            std::ostream& err) {
  ToolCommandLine commandLine(info);
  std::string inputPath;
  std::string outputPath;
  commandLine.App().add_option("input", inputPath, "the source file (- for standard input)")->required();
  commandLine.App().add_option("-o,--output", outputPath, "the file to write (- for standard output)")->required();
  if (const auto status = commandLine.Parse(args, out, err)) return *status;

  return RunReportingProblems(info.name, InputName(inputPath), err, [&] {
    WriteToolOutput(outputPath, convert(ReadToolInput(inputPath)));
    return 0;
  });
}

}  // namespace sirvane::tools
