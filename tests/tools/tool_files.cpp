/*
 * Gives tests a scratch folder they can inspect as bytes and names, and runs a tool's entry point
 * in-process, catching its two streams as strings beside its status.
 */
#include "tool_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace sirvane::testing {

std::vector<uint8_t> ToolFolder::Read(const std::string& name) const { return ReadBytes(Path() / name); }

std::vector<std::string> ToolFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path())) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so sorting lets tests compare against a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

ToolResult ToolFolder::Run(ToolEntry tool, const std::string& input, const std::string& output) const {
  std::ostringstream out;
  std::ostringstream err;
  ToolResult result;
  result.status = tool({(Path() / input).string(), "-o", (Path() / output).string()}, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

}  // namespace sirvane::testing
