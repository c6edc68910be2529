// The whole job of a tool with one input file and one output file, in the shared conventions.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/tool_command_line.h"

namespace sirvane::tools {

// Turns the whole input file into the whole output file (named `outputPath`: some tools pick
// the output's format by its extension); throws InputError for bad input.
using Converter = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& input, const std::string& outputPath)>;

// The input bytes as the text of the tools' text formats.
inline std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What a tool adds to the shared command line: options of its own, and notes about an input it
// converted (each shown as "<program>: <input>: <note>").
struct ToolExtras {
  std::function<void(CLI::App&)> addOptions;
  const std::vector<std::string>* notes = nullptr;
};

inline constexpr const char* kInputOutputUsage = "INPUT -o OUTPUT  (- for standard input or output)";

// Parses `args` (without the program name): an input ("-" for standard input) and -o OUTPUT
// ("-" for standard output). Converts and writes the output (a file atomically). Returns 0 on
// success, kBadInput for bad input or a file that cannot be read or written, kBadCommandLine for
// a bad command line; messages go to `err` as "<program>: <file>:<line>: <problem>".
int RunTool(const ToolInfo& info, const std::vector<std::string>& args, const Converter& convert, std::ostream& out,
            std::ostream& err, const ToolExtras& extras = {});

}  // namespace sirvane::tools
