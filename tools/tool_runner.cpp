/*
 * Carries one conversion from the command line to a finished output file. Arguments are parsed
 * first, then the whole input is loaded, converted in memory and handed to the atomic writer. A
 * failure in loading, converting or writing prints a message and returns 1, so the writer is
 * reached only after a conversion that succeeded.
 */
#include "tool_runner.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iterator>

#include "atomic_file.h"
#include "input_error.h"

namespace sirvane::tools {

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string Where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

}  // namespace

int RunTool(const ToolInfo& info, const std::vector<std::string>& args, const Converter& convert, std::ostream& out,
            std::ostream& err, const ToolExtras& extras) {
  CLI::App app(info.summary, info.name);
  app.footer(info.formatHelp);
  app.set_version_flag("--version", info.name + " " SIRVANE_VERSION, "Print the version and exit");
  std::string inputPath;
  std::string outputPath;
  app.add_option("input", inputPath, "the source file")->required();
  app.add_option("-o,--output", outputPath, "the file to write")->required();
  if (extras.addOptions) extras.addOptions(app);

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here too, as CLI11 exceptions whose exit code is 0.
    return app.exit(e, out, err);
  }

  std::vector<uint8_t> input;
  if (!ReadWholeFile(inputPath, input)) {
    err << inputPath << ": cannot be read\n";
    return 1;
  }
  std::vector<uint8_t> output;
  try {
    output = convert(input, outputPath);
  } catch (const InputError& e) {
    err << Where(inputPath, e.Line()) << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << inputPath << ": cannot be converted: " << e.what() << "\n";
    return 1;
  }
  // Read after `convert` has run, so notes it adds are shown, even if the write below then fails.
  if (extras.notes) {
    for (const std::string& note : *extras.notes) err << info.name << ": " << inputPath << ": " << note << "\n";
  }
  try {
    WriteFileAtomically(outputPath, output);
  } catch (const std::exception& e) {
    err << outputPath << ": cannot be written: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sirvane::tools
