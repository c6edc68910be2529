// Pictures on their way to a PCX file: true-colour pixels, or palette indices with their palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sirvane::tools {

// 0xRRGGBB
using Rgb = uint32_t;

// The PCX window and the even bytes per line hold 16 bits; the pixel bound keeps memory sane.
inline constexpr long kMaxPictureSide = 65534;
inline constexpr long kMaxPicturePixels = 1l << 26;

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row, top row first
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;     // palette indices, row by row
  std::array<Rgb, 256> palette{};  // unused entries black
};

}  // namespace sirvane::tools
