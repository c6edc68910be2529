#include "tool_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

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
  std::ostringstream out;
  std::ostringstream err;
  ToolResult result;
  result.status = tool({(path_ / input).string(), "-o", (path_ / output).string()}, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sirvane::testing
