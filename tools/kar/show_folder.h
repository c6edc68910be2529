// Writes a folder of files whole or not at all: a temporary folder beside it, renamed when complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sirvane::tools {

// Throws std::runtime_error with the reason when the folder cannot be made; nothing is left
// behind then. A folder already there is replaced only when it is empty.
void WriteFolderAtomically(const std::filesystem::path& target,
                           const std::map<std::string, std::vector<uint8_t>>& files);

}  // namespace sirvane::tools
