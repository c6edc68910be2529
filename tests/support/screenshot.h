// Screenshots of headless runs read back as colours, for the tests that check pixels.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video.h"

namespace sirvane::testing {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows from the top

  // The pixel's colour, as 8-bit components from 6-bit ones the way screenshots scale them.
  std::array<uint8_t, 3> At(int x, int y) const {
    const size_t i = static_cast<size_t>(y * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline std::array<uint8_t, 3> DefaultColour(int index) {
  const Rgb6 c = DefaultPalette()[static_cast<size_t>(index)];
  auto to8 = [](uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); };
  return {to8(c.r), to8(c.g), to8(c.b)};
}

// An empty picture when the file is missing or not a PNG.
inline Screenshot ReadScreenshot(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Screenshot shot;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
  image.format = PNG_FORMAT_RGB;
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr)) return {};
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  return shot;
}

}  // namespace sirvane::testing
