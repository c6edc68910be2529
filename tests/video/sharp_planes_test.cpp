/*
 * Checks DrawSharpPixels against a reference made by libswscale and against values worked out by
 * hand. The first test draws a generated RGB image into planes, sends the same image through
 * libswscale, and compares the two sample by sample; the second pins black and white to exact
 * numbers. PlanesFor sizes the buffers for both routes without row padding, so they can be
 * compared index by index.
 */
#include "video/sharp_planes.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sirvane {
namespace {

// Blocks, single-pixel lines and every grey: colour edges that land inside a halved
// chroma sample, and both ends of the range.
RgbImage TestImage(int width, int height) {
  // The cast comes first so that the whole product is computed as size_t, not int.
  RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
      // Integer division makes blocks 7 pixels wide and 5 high, and the casts below keep the low
      // eight bits. At x = 7, y = 5 block is 31 + 17 = 48, so red is 1776 % 256 = 240, green is
      // 528 % 256 = 16 and blue is 0 because 5 % 4 is 1.
      const int block = (x / 7) * 31 + (y / 5) * 17;
      p[0] = static_cast<uint8_t>(block * 37);
      p[1] = static_cast<uint8_t>(x % 3 == 0 ? 255 : block * 11);
      p[2] = static_cast<uint8_t>(y % 4 == 1 ? 0 : (x + y) % 256);
    }
  }
  return image;
}

// Owns the three planes, luma first, and the bytes per row of each. View hands out pointers into
// these vectors, so the Planes must outlive the view and the vectors must not be resized while it
// is in use.
struct Planes {
  std::array<std::vector<uint8_t>, 3> data;
  std::array<int, 3> linesize{};
  YuvPlanes View(int width, int height, bool halfChroma) {
    return {{data[0].data(), data[1].data(), data[2].data()},
            {linesize[0], linesize[1], linesize[2]},
            width,
            height,
            halfChroma};
  }
};

Planes PlanesFor(int width, int height, bool halfChroma) {
  Planes planes;
  // Halving rounds up so that an odd last column or row still has a chroma sample: a width of 5
  // gives (5 + 1) / 2 = 3. An even width is simply halved, as 642 to 321.
  const int chromaWidth = halfChroma ? (width + 1) / 2 : width;
  const int chromaHeight = halfChroma ? (height + 1) / 2 : height;
  planes.linesize = {width, chromaWidth, chromaWidth};
  planes.data = {std::vector<uint8_t>(static_cast<size_t>(width) * height),
                 std::vector<uint8_t>(static_cast<size_t>(chromaWidth) * chromaHeight),
                 std::vector<uint8_t>(static_cast<size_t>(chromaWidth) * chromaHeight)};
  return planes;
}

// libswscale's way: nearest-neighbour scaling in RGB, then BT.709 studio range with the
// colour planes halved by area.
Planes ThroughSwscale(const RgbImage& image, int width, int height, bool halfChroma) {
  std::vector<uint8_t> scaled(static_cast<size_t>(width) * height * 3);
  // This pass changes the size alone: RGB goes in and comes out, and SWS_POINT copies the nearest
  // pixel without blending, so the edges stay hard.
  SwsContext* scaler = sws_getContext(image.width, image.height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_RGB24,
                                      SWS_POINT, nullptr, nullptr, nullptr);
  const AVPixelFormat format = halfChroma ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV444P;
  // The size stays the same here, so the area filter affects only chroma, and only when the format
  // halves it.
  SwsContext* converter = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, format,
                                         SWS_AREA | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  // The 1 marks the RGB source as full range and the first 0 the output as studio range.
  // Brightness stays at 0, and 1 << 16 is 1.0 in 16.16 fixed point, which leaves contrast and
  // saturation unchanged.
  sws_setColorspaceDetails(converter, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  const uint8_t* source[] = {image.rgb.data()};
  const int sourceStride[] = {image.width * 3};
  uint8_t* scaledRows[] = {scaled.data()};
  const int scaledStride[] = {width * 3};
  sws_scale(scaler, source, sourceStride, 0, image.height, scaledRows, scaledStride);
  Planes planes = PlanesFor(width, height, halfChroma);
  uint8_t* out[] = {planes.data[0].data(), planes.data[1].data(), planes.data[2].data()};
  sws_scale(converter, scaledRows, scaledStride, 0, height, out, planes.linesize.data());
  sws_freeContext(scaler);
  sws_freeContext(converter);
  return planes;
}

// The same pixels, and the same colours to within one level: the two round the conversion
// their own way (the demo's palette comes out the same to the bit).
TEST(SharpPlanes, AreTheColoursOfNearestNeighbourScalingThenConversion) {
  // Most ratios are not whole, so the repeats vary: 1440 / 320 = 4.5 shows a source column four or
  // five times, and 1080 / 200 = 5.4 a row five or six times.
  const struct {
    int screenWidth, screenHeight, width, height;
    bool halfChroma;
  } cases[] = {
      {320, 200, 1440, 1080, true},   // the default
      {320, 200, 1440, 1080, false},  // the lossless master
      {640, 400, 1440, 1080, true},   // the text mode
      {320, 200, 320, 240, true},     // rows repeated unevenly
      {320, 200, 642, 402, true},     // columns too
  };
  for (const auto& c : cases) {
    const RgbImage image = TestImage(c.screenWidth, c.screenHeight);
    const Planes expected = ThroughSwscale(image, c.width, c.height, c.halfChroma);
    Planes got = PlanesFor(c.width, c.height, c.halfChroma);
    DrawSharpPixels(image, got.View(c.width, c.height, c.halfChroma));
    for (int plane = 0; plane < 3; ++plane) {
      int worst = 0;
      for (size_t i = 0; i < got.data[plane].size(); ++i) {
        // The bytes are promoted to int before the subtraction, so 15 - 16 gives -1 and a distance
        // of 1, not 255.
        worst = std::max(worst, std::abs(got.data[plane][i] - expected.data[plane][i]));
      }
      EXPECT_LE(worst, 1) << c.screenWidth << "x" << c.screenHeight << " to " << c.width << "x" << c.height
                          << (c.halfChroma ? " halved" : " full") << ", plane " << plane;
    }
  }
}

TEST(SharpPlanes, BlackAndWhiteAreTheEndsOfStudioRange) {
  // Both rows are black then white. Drawn 4 wide and 2 high, each pixel doubles sideways and each
  // row appears once, giving 16 16 235 235 per row.
  RgbImage image{2, 2, {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255}};
  Planes planes = PlanesFor(4, 2, false);
  DrawSharpPixels(image, planes.View(4, 2, false));
  EXPECT_EQ(planes.data[0], (std::vector<uint8_t>{16, 16, 235, 235, 16, 16, 235, 235}));
  // Greys carry no colour, so all 4 * 2 = 8 samples of each full-size chroma plane sit at the
  // midpoint, 128.
  EXPECT_EQ(planes.data[1], std::vector<uint8_t>(8, 128));
  EXPECT_EQ(planes.data[2], std::vector<uint8_t>(8, 128));
}

}  // namespace
}  // namespace sirvane
