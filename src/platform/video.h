// The VGA as the show program sees it: a 64 KiB video segment, the palette, the mode, a text layer.
#pragma once

#include <array>
#include <cstdint>

namespace sirvane {

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;  // 6-bit components, 0..63
};

struct ScreenGeometry {
  int width = 320;
  int height = 200;
  int highestColour = 255;
  bool text = false;  // character-cell mode (mode 3)
};

// Geometry of a BIOS video mode: 3 text 80x25, 4 320x200x4, 18 640x480x16, 19 320x200x256.
// Any other mode number is treated as mode 3.
ScreenGeometry GeometryOfMode(uint8_t mode);

// The standard VGA palette loaded at every mode set.
const std::array<Rgb6, 256>& DefaultPalette();

inline constexpr uint16_t kBlankTextCell = 0x0720;  // a space, light grey on black

struct VideoState {
  static constexpr int kSegmentBytes = 65536;
  static constexpr int kTextColumns = 80;
  static constexpr int kTextRows = 25;

  uint8_t mode = 3;
  ScreenGeometry geometry = GeometryOfMode(3);
  // Mode 19: the screen is the first 64,000 bytes, one byte per pixel, rows of 320.
  std::array<uint8_t, kSegmentBytes> segment{};
  std::array<Rgb6, 256> palette = DefaultPalette();
  // Text mode 3: character and attribute per cell.
  std::array<uint16_t, kTextColumns * kTextRows> textCells{};
  // Modes 4 and 18 draw on a screen of their own size, one byte per pixel.
  std::array<uint8_t, 640 * 480> largeScreen{};

  // Pixel access through the mode's geometry (mode 19: the segment; 4 and 18: largeScreen).
  uint8_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint8_t colour);
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < geometry.width && y < geometry.height; }
};

}  // namespace sirvane
