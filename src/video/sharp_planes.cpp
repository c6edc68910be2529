#include "video/sharp_planes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace sirvane {

namespace {

// BT.709 in studio range, as 16.16 fixed point: luma 16..235, chroma 16..240 around 128.
constexpr double kRed = 0.2126, kBlue = 0.0722, kGreen = 1 - kRed - kBlue;
constexpr double kLumaScale = 219.0 / 255, kChromaScale = 224.0 / 255;
constexpr int kShift = 16;
constexpr int32_t Fixed(double v) { return static_cast<int32_t>(v * (1 << kShift) + (v < 0 ? -0.5 : 0.5)); }

struct Weights {
  int32_t r, g, b, offset;
};
constexpr std::array<Weights, 3> kWeights = {{
    {Fixed(kRed * kLumaScale), Fixed(kGreen* kLumaScale), Fixed(kBlue* kLumaScale), Fixed(16)},
    {Fixed(-kRed / (2 * (1 - kBlue)) * kChromaScale), Fixed(-kGreen / (2 * (1 - kBlue)) * kChromaScale),
     Fixed(0.5 * kChromaScale), Fixed(128)},
    {Fixed(0.5 * kChromaScale), Fixed(-kGreen / (2 * (1 - kRed)) * kChromaScale),
     Fixed(-kBlue / (2 * (1 - kRed)) * kChromaScale), Fixed(128)},
}};

uint8_t Rounded(int64_t fixed, int extraShift) {
  const int shift = kShift + extraShift;
  return static_cast<uint8_t>(std::clamp<int64_t>((fixed + (int64_t{1} << (shift - 1))) >> shift, 0, 255));
}

// The screen pixel under the centre of frame pixel `i` of `frameSize`, reckoned in 16.16
// fixed point as libswscale does, so that a centre on a pixel edge falls the same way.
std::vector<int> NearestMap(int frameSize, int screenSize) {
  const int64_t step = ((int64_t{screenSize} << 16) + frameSize / 2) / frameSize;
  std::vector<int> map(static_cast<size_t>(frameSize));
  for (int i = 0; i < frameSize; ++i) map[i] = static_cast<int>(((step >> 1) + i * step) >> 16);
  return map;
}

// One plane. A sample covers `span` x `span` frame pixels (1, or 2 for halved chroma) and is
// their mean; a row of samples that covers the same screen rows as the row above is a copy.
void DrawPlane(const std::vector<int32_t>& screen, int screenWidth, const std::vector<int>& columns,
               const std::vector<int>& rows, int span, uint8_t* plane, int linesize) {
  const int width = (static_cast<int>(columns.size()) + span - 1) / span;
  const int height = (static_cast<int>(rows.size()) + span - 1) / span;
  const int lastColumn = static_cast<int>(columns.size()) - 1;
  const int lastRow = static_cast<int>(rows.size()) - 1;
  const int extraShift = span == 2 ? 2 : 0;
  int coveredFirst = -1, coveredLast = -1;
  for (int y = 0; y < height; ++y) {
    uint8_t* out = plane + static_cast<ptrdiff_t>(y) * linesize;
    const int first = rows[span * y];
    const int last = rows[std::min(span * y + span - 1, lastRow)];
    if (first == coveredFirst && last == coveredLast) {
      std::memcpy(out, out - linesize, static_cast<size_t>(width));
      continue;
    }
    coveredFirst = first;
    coveredLast = last;
    const int32_t* top = screen.data() + static_cast<ptrdiff_t>(first) * screenWidth;
    const int32_t* bottom = screen.data() + static_cast<ptrdiff_t>(last) * screenWidth;
    for (int x = 0; x < width; ++x) {
      if (span == 1) {
        out[x] = Rounded(top[columns[x]], 0);
        continue;
      }
      const int left = columns[2 * x];
      const int right = columns[std::min(2 * x + 1, lastColumn)];
      out[x] = Rounded(int64_t{top[left]} + top[right] + bottom[left] + bottom[right], extraShift);
    }
  }
}

}  // namespace

void DrawSharpPixels(const RgbImage& image, const YuvPlanes& frame) {
  const std::vector<int> columns = NearestMap(frame.width, image.width);
  const std::vector<int> rows = NearestMap(frame.height, image.height);
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  std::vector<int32_t> screen(pixels);  // one component of every screen pixel, unrounded
  for (int plane = 0; plane < 3; ++plane) {
    const Weights& w = kWeights[plane];
    for (size_t i = 0; i < pixels; ++i) {
      const uint8_t* rgb = &image.rgb[3 * i];
      screen[i] = w.r * rgb[0] + w.g * rgb[1] + w.b * rgb[2] + w.offset;
    }
    const int span = plane > 0 && frame.halfChroma ? 2 : 1;
    DrawPlane(screen, image.width, columns, rows, span, frame.data[plane], frame.linesize[plane]);
  }
}

}  // namespace sirvane
