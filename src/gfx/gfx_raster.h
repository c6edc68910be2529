// Drawing primitives of the graphics library over a plot function: clipping, the fill mask
// and the pixel count live in Plotter, so each shape can be tested on a tiny buffer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace sirvane::raster {

// 8x8 tile aligned to screen coordinates: byte y & 7 is the row, bit 7 the leftmost pixel.
using FillMask = std::array<uint8_t, 8>;

inline bool MaskPaints(const FillMask& mask, int x, int y) { return ((mask[y & 7] >> (7 - (x & 7))) & 1) != 0; }

// Hands every pixel inside a width x height screen to a plot function and counts them.
// Coordinates are 64-bit so that shapes far off screen cannot overflow.
class Plotter {
 public:
  using PlotFn = std::function<void(int x, int y)>;

  Plotter(int width, int height, PlotFn plot) : width_(width), height_(height), plot_(std::move(plot)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void Point(int64_t x, int64_t y);
  void Span(int64_t y, int64_t xFrom, int64_t xTo);  // inclusive, either order
  int64_t Pixels() const { return pixels_; }         // pixels handed to the plot function

 private:
  int width_, height_;
  PlotFn plot_;
  int64_t pixels_ = 0;
};

// A box with x1 <= x2 and y1 <= y2, corners included.
struct Box {
  int x1, y1, x2, y2;
};
Box NormalisedBox(int x1, int y1, int x2, int y2);

// Bresenham line, both ends included: at most 65536 steps for 16-bit coordinates.
void Line(Plotter& plotter, int x0, int y0, int x1, int y1);

void RectangleOutline(Plotter& plotter, const Box& box);
void RectangleFill(Plotter& plotter, const Box& box);  // outline included

// The ellipse inscribed in the box; the filled ellipse covers its outline too.
void EllipseOutline(Plotter& plotter, const Box& box);
void EllipseFill(Plotter& plotter, const Box& box);

// The outline pixels of the box's ellipse whose direction from the centre lies
// counter-clockwise on screen from the ray through (sx, sy) to the ray through (ex, ey),
// both rays included. Equal directions give the whole ellipse.
void Arc(Plotter& plotter, const Box& box, int sx, int sy, int ex, int ey);

// Plots the 4-connected region around (x, y) of pixels whose colour (as read before
// anything is plotted) differs from the boundary colour. A start outside the screen or on
// the boundary colour plots nothing.
using ColourAt = std::function<uint8_t(int x, int y)>;
void FloodFill(Plotter& plotter, const ColourAt& colourAt, int x, int y, uint8_t boundary);

}  // namespace sirvane::raster
