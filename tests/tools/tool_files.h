// Scratch folders and in-process runs of the asset tools for the tools' tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace sirvane::testing {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

using ToolEntry = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// A scratch folder that also reads its files as bytes and runs the tools on them.
class ToolFolder : public ScratchFolder {
 public:
  std::vector<uint8_t> Read(const std::string& name) const;
  std::vector<std::string> Names() const;  // the files in the folder, sorted
  // Runs the tool on `input` (a file of this folder) with "-o output".
  ToolResult Run(ToolEntry tool, const std::string& input, const std::string& output) const;
};

}  // namespace sirvane::testing
