// A screen image as the planes of a YUV frame, scaled with sharp pixels: every frame pixel
// takes the colour of the screen pixel under its centre (nearest neighbour).
#pragma once

#include <cstdint>

#include "capture/screen_image.h"

namespace sirvane {

// Where the three planes of a frame are. Luma is width x height; chroma is the same size, or
// halved both ways (rounded up) when `halfChroma`.
struct YuvPlanes {
  uint8_t* data[3];
  int linesize[3];
  int width;
  int height;
  bool halfChroma;
};

// Fills the planes with `image` in BT.709 studio range. A halved chroma sample is the mean of
// the four frame pixels it covers, so a coloured edge keeps its average colour.
void DrawSharpPixels(const RgbImage& image, const YuvPlanes& frame);

}  // namespace sirvane
