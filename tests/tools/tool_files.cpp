/*
 * Runs an asset tool on files of a scratch folder and hands back what it printed. Run turns the
 * two file names into full paths and passes them to RunWith, which calls the tool's entry function
 * with string streams and collects its status and both texts. Nothing is checked here; that is
 * left to the tests.
 */
#include "tools/tool_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "font/tool.h"
#include "pcx/tool.h"
#include "song/tool.h"

namespace sirvane::testing {

std::vector<uint8_t> ToolFolder::Read(const std::string& name) const { return ReadBytes(Path() / name); }

std::vector<std::string> ToolFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path())) names.push_back(entry.path().filename());
  // A directory is listed in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

ToolResult ToolFolder::Run(ToolEntry tool, const std::string& input, const std::string& output) const {
  return RunWith(tool, {(Path() / input).string(), "-o", (Path() / output).string()});
}

RunResult ToolFolder::RunProgram(const std::string& name, const std::vector<std::string>& args,
                                 const std::string& input) const {
  return RunExecutable(SIRVANE_TOOLS_DIR "/" + name, args, Path(), input);
}

ToolResult RunWith(ToolEntry tool, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  ToolResult result;
  result.status = tool(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// An entry that matches neither comparison counts as the font tool, so a new tool needs its own
// line here.
std::string ProgramOf(ToolEntry tool) {
  if (tool == tools::RunSongTool) return "sirvane-song";
  if (tool == tools::RunPcxTool) return "sirvane-pcx";
  return "sirvane-font";
}

}  // namespace sirvane::testing
