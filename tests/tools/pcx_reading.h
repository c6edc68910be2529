// Reads a 256-colour PCX file back the way the picture loader does, for the tools' tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::testing {

struct PcxPicture {
  std::vector<uint8_t> file;
  bool accepted = false;  // maker 10, version 5, 0x0C 769 bytes before the end
  int width = 0;          // from the window
  int height = 0;
  int bytesPerLine = 0;
  std::vector<uint8_t> plane;  // height lines of bytesPerLine pixels
  size_t dataEnd = 0;          // the offset just past the last encoded byte decoded
  std::array<uint8_t, 768> palette{};

  uint16_t Word(size_t offset) const { return static_cast<uint16_t>(file.at(offset) | file.at(offset + 1) << 8); }
  // The picture's own pixels (the pad column dropped), as 0xRRGGBB through the palette.
  std::vector<uint32_t> Rgb() const;
};

PcxPicture ReadPcx(std::vector<uint8_t> file);

// A plain "P3" PPM of 0xRRGGBB pixels, row by row.
std::string PlainPpm(int width, int height, const std::vector<uint32_t>& rgb);

}  // namespace sirvane::testing
