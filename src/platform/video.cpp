// The video modes' geometry, the VGA default palette and pixel access to video memory.
#include "platform/video.h"

namespace sirvane {

ScreenGeometry GeometryOfMode(uint8_t mode) {
  switch (mode) {
    case 4: return {320, 200, 3, false};
    case 18: return {640, 480, 15, false};
    case 19: return {320, 200, 255, false};
    default: return {640, 400, 15, true};  // mode 3: 80x25 cells of 8x16
  }
}

namespace {

constexpr uint8_t kEga[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
};

constexpr uint8_t kGreys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// The hue block: three intensities, each in three saturations; each (intensity,
// saturation) pair is a ramp of five component levels walked round 24 hues.
constexpr uint8_t kRamps[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};

// Ramp positions of red, green and blue for each hue, from blue through red, yellow,
// green and cyan back towards blue.
constexpr uint8_t kHueRed[24] = {0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kHueGreen[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1};
constexpr uint8_t kHueBlue[24] = {4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};

constexpr std::array<Rgb6, 256> MakeDefaultPalette() {
  std::array<Rgb6, 256> palette{};  // entries 248..255 stay black
  for (int i = 0; i < 16; ++i) palette[i] = {kEga[i][0], kEga[i][1], kEga[i][2]};
  for (int i = 0; i < 16; ++i) palette[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  for (int ramp = 0; ramp < 9; ++ramp) {
    for (int hue = 0; hue < 24; ++hue) {
      const uint8_t* level = kRamps[ramp];
      palette[32 + ramp * 24 + hue] = {level[kHueRed[hue]], level[kHueGreen[hue]], level[kHueBlue[hue]]};
    }
  }
  return palette;
}

constexpr std::array<Rgb6, 256> kDefaultPalette = MakeDefaultPalette();

}  // namespace

const std::array<Rgb6, 256>& DefaultPalette() { return kDefaultPalette; }

uint8_t VideoState::Pixel(int x, int y) const {
  if (geometry.text || !Inside(x, y)) return 0;
  const int offset = y * geometry.width + x;
  return mode == 19 ? segment[offset] : largeScreen[offset];
}

void VideoState::SetPixel(int x, int y, uint8_t colour) {
  if (geometry.text || !Inside(x, y)) return;
  const int offset = y * geometry.width + x;
  if (mode == 19) {
    segment[offset] = colour;
  } else {
    largeScreen[offset] = colour;
  }
}

}  // namespace sirvane
