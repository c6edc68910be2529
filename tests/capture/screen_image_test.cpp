/*
 * Draws a text screen with one coloured letter and checks that its cell holds just the two colours
 * and that the blank cells stay black.
 */
#include "capture/screen_image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sirvane {
namespace {

TEST(ScreenImage, TextModeIsDrawnInCellsThroughThePalette) {
  VideoState video;  // mode 3 at start
  video.textCells.fill(0x0720);
  // The high byte is the attribute, background 1 and foreground 15; the low byte 0x41 is the
  // character.
  video.textCells[0] = 0x1F41;  // a white "A" on blue
  const RgbImage image = RenderScreen(video);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  int white = 0, blue = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * 640 + x) * 3];
      white += p[0] == 255 && p[1] == 255 && p[2] == 255;
      blue += p[0] == 0 && p[1] == 0 && p[2] == 170;
    }
  }
  EXPECT_GT(white, 8);
  EXPECT_EQ(white + blue, 8 * 16);
  // Covers pixels 8 to 639 of the top line.
  EXPECT_TRUE(std::all_of(image.rgb.begin() + 8 * 3, image.rgb.begin() + 640 * 3, [](uint8_t c) { return c == 0; }))
      << "blank cells in black";
}

}  // namespace
}  // namespace sirvane
