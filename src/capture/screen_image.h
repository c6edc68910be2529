// The picture on the screen as 8-bit RGB: graphics modes through the palette, text mode in cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/video.h"

namespace sirvane {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows from the top
  bool operator==(const RgbImage&) const = default;
};

// A 6-bit palette component as 8 bits: v * 255 / 63.
inline uint8_t ComponentTo8Bit(uint8_t v) { return static_cast<uint8_t>((v & 63) * 255 / 63); }

// One image pixel per screen pixel, colours through the current palette. Text mode is
// 80x25 cells of 8x16 pixels: the library's 8x8 cell font with every row doubled.
RgbImage RenderScreen(const VideoState& video);

}  // namespace sirvane
