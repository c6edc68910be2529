/*
 * Reads a WAD file's directory once, on construction, and checks each entry against the file's
 * size before keeping it. Lump bytes are fetched later, on request, by opening the file again at
 * the stored path, so no handle stays open between calls and the file must stay in place.
 */
#include "kar/wad_file.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "common/input_error.h"

namespace sirvane::tools {

namespace {

constexpr size_t kHeaderSize = 12;  // "IWAD" or "PWAD", the lump count, the directory's offset
constexpr size_t kEntrySize = 16;   // offset, size, 8 name bytes

// Builds the value from little-endian bytes whatever the host's order: 0C 00 01 00 gives
// 0x0001000C.
uint32_t Word32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

std::vector<uint8_t> ReadAt(const std::filesystem::path& path, size_t offset, size_t size) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A read that comes up short also sets the stream's fail state, so callers get the full size or
  // an exception.
  if (!in) throw std::runtime_error("cannot be read");
  return bytes;
}

}  // namespace

bool WadFile::LooksLikeWad(const std::vector<uint8_t>& start) {
  return start.size() >= 4 && (std::memcmp(start.data(), "IWAD", 4) == 0 || std::memcmp(start.data(), "PWAD", 4) == 0);
}

WadFile::WadFile(const std::filesystem::path& path) : path_(path) {
  const size_t fileSize = std::filesystem::file_size(path);
  if (fileSize < kHeaderSize) throw InputError(0, "not a WAD file");
  const std::vector<uint8_t> header = ReadAt(path, 0, kHeaderSize);
  if (!LooksLikeWad(header)) throw InputError(0, "not a WAD file");
  const size_t count = Word32(header.data() + 4);
  const size_t directory = Word32(header.data() + 8);
  // The first test keeps the subtraction from wrapping, and dividing avoids a product that could
  // overflow. With 100 bytes and a directory at 52, 48 / 16 leaves room for 3 entries.
  if (directory > fileSize || count > (fileSize - directory) / kEntrySize) {
    throw InputError(0, "the WAD file's directory lies outside the file");
  }
  const std::vector<uint8_t> entries = ReadAt(path, directory, count * kEntrySize);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = entries.data() + i * kEntrySize;
    const char* name = reinterpret_cast<const char*>(entry + 8);
    // A name that fills all 8 bytes has no terminating zero, hence the bounded length.
    WadLump lump{std::string(name, strnlen(name, 8)), Word32(entry), Word32(entry + 4)};
    if (lump.offset > fileSize || lump.size > fileSize - lump.offset) {
      throw InputError(0, "the lump " + lump.name + " lies outside the WAD file");
    }
    lumps_.push_back(std::move(lump));
  }
}

std::vector<uint8_t> WadFile::Read(const WadLump& lump) const { return ReadAt(path_, lump.offset, lump.size); }

}  // namespace sirvane::tools
