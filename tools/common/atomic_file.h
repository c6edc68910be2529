// Writes an output file whole or not at all: a temporary file next to the target, renamed on success.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sirvane::tools {

// Throws std::runtime_error with the reason when the file cannot be written; the target is then
// left as it was and no temporary file remains.
void WriteFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& bytes);

}  // namespace sirvane::tools
