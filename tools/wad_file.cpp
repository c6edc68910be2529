/*
 * Lists the lumps of a WAD image held in memory, checking the header, then the directory's bounds,
 * then each entry. One bad entry throws, so callers never get a partial list.
 */
#include "wad_file.h"

#include <cstring>

#include "input_error.h"

namespace sirvane::tools {

namespace {

constexpr size_t kEntrySize = 16;  // offset, size, 8 name bytes

// Reads little-endian, so 10 00 00 00 gives 16. It checks no bounds: the caller must ensure four
// bytes at that position.
uint32_t Word32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

std::vector<WadLump> ReadWadDirectory(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || (std::memcmp(bytes.data(), "IWAD", 4) != 0 && std::memcmp(bytes.data(), "PWAD", 4) != 0)) {
    throw InputError(0, "neither a GENMIDI instrument bank nor a WAD file");
  }
  const size_t count = Word32(bytes, 4);
  const size_t directory = Word32(bytes, 8);
  // Dividing avoids overflow in count * kEntrySize: 60 bytes with the directory at 12 leave room
  // for 48 / 16 = 3 entries.
  if (directory > bytes.size() || count > (bytes.size() - directory) / kEntrySize) {
    throw InputError(0, "the WAD file's directory lies outside the file");
  }
  std::vector<WadLump> lumps;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = directory + i * kEntrySize;
    const char* name = reinterpret_cast<const char*>(bytes.data() + entry + 8);
    // An 8-character name has no terminating zero, hence strnlen.
    WadLump lump{std::string(name, strnlen(name, 8)), Word32(bytes, entry), Word32(bytes, entry + 4)};
    if (lump.offset > bytes.size() || lump.size > bytes.size() - lump.offset) {
      throw InputError(0, "the lump " + lump.name + " lies outside the WAD file");
    }
    lumps.push_back(std::move(lump));
  }
  return lumps;
}

}  // namespace sirvane::tools
