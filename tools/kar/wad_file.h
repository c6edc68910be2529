// The directory of a WAD file: its lumps by name, where each lies and how long it is; and the
// bytes of one lump, read without reading the rest of the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sirvane::tools {

struct WadLump {
  std::string name;  // up to 8 characters
  size_t offset = 0;
  size_t size = 0;
};

class WadFile {
 public:
  // Throws InputError (line 0) when the file is not a WAD file or a lump lies outside it, and
  // std::runtime_error when it cannot be read.
  explicit WadFile(const std::filesystem::path& path);

  const std::vector<WadLump>& Lumps() const { return lumps_; }
  std::vector<uint8_t> Read(const WadLump& lump) const;

  // Whether the bytes start as a WAD file does.
  static bool LooksLikeWad(const std::vector<uint8_t>& start);

 private:
  std::filesystem::path path_;
  std::vector<WadLump> lumps_;
};

}  // namespace sirvane::tools
