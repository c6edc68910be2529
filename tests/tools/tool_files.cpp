#include "tool_files.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "font_tool.h"
#include "pcx_tool.h"
#include "song_tool.h"

namespace sirvane::testing {

ToolFolder::ToolFolder() {
  std::random_device random;
  do {
    path_ = std::filesystem::temp_directory_path() / ("sirvane-tools-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

ToolFolder::~ToolFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ToolFolder::Write(const std::string& name, const std::string& bytes) const {
  const auto path = path_ / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<uint8_t> ToolFolder::Read(const std::string& name) const { return ReadBytes(path_ / name); }

bool ToolFolder::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::vector<std::string> ToolFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

ToolResult ToolFolder::Run(ToolEntry tool, const std::string& input, const std::string& output) const {
  return RunWith(tool, {(path_ / input).string(), "-o", (path_ / output).string()});
}

ToolResult ToolFolder::RunProgram(const std::string& name, const std::vector<std::string>& args,
                                  const std::string& input) const {
  const auto quoted = [](const std::string& word) { return "'" + word + "'"; };  // no quotes in test paths
  ToolFolder io;
  std::string command = "cd " + quoted(path_) + " && " + quoted(SIRVANE_TOOLS_DIR "/" + name);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command +=
      " <" + quoted(io.Write("in", input)) + " >" + quoted(io.Path() / "out") + " 2>" + quoted(io.Path() / "err");
  const int status = std::system(command.c_str());
  const auto text = [&](const char* file) {
    const std::vector<uint8_t> bytes = io.Read(file);
    return std::string(bytes.begin(), bytes.end());
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text("out"), text("err")};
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

std::string ProgramOf(ToolEntry tool) {
  if (tool == tools::RunSongTool) return "sirvane-song";
  if (tool == tools::RunPcxTool) return "sirvane-pcx";
  return "sirvane-font";
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sirvane::testing
