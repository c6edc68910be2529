// The directory of a WAD file: its lumps by name, where each lies and how long it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::tools {

struct WadLump {
  std::string name;  // up to 8 characters
  size_t offset = 0;
  size_t size = 0;
};

// Throws InputError (line 0) when the bytes are not a WAD file or a lump lies outside them.
std::vector<WadLump> ReadWadDirectory(const std::vector<uint8_t>& bytes);

}  // namespace sirvane::tools
