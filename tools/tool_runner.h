// The command line shared by the asset tools: one input file, one output file, errors as file:line.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace sirvane::tools {

struct ToolInfo {
  std::string name;        // "sirvane-song"
  std::string summary;     // one line for --help
  std::string formatHelp;  // the input format, shown after the options by --help
};

// Turns the whole input file into the whole output file (named `outputPath`); throws InputError
// for bad input.
using Converter = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& input, const std::string& outputPath)>;

// The input bytes as the text of the tools' text formats.
inline std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What a tool adds to the shared command line: options of its own, and notes about an input it
// converted (each shown as "<tool>: <input>: <note>").
struct ToolExtras {
  std::function<void(CLI::App&)> addOptions;
  const std::vector<std::string>* notes = nullptr;
};

// Parses `args` (without the program name), converts and writes the output atomically.
// Returns 0 on success, 1 for bad input or an unwritable output, CLI11's code for a bad command
// line; messages go to `err` as "<file>:<line>: <problem>".
int RunTool(const ToolInfo& info, const std::vector<std::string>& args, const Converter& convert, std::ostream& out,
            std::ostream& err, const ToolExtras& extras = {});

}  // namespace sirvane::tools
