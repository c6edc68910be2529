// The graphics library's lines, rectangles, ellipses, arcs and flood fill.
#include "gfx/gfx.h"
#include "gfx/gfx_raster.h"

namespace sirvane {

void Gfx::GfxLineTo(int16_t x, int16_t y) {
  const int16_t fromX = currentX_, fromY = currentY_;
  currentX_ = x;
  currentY_ = y;
  DrawShape(false, [&](raster::Plotter& plotter) { raster::Line(plotter, fromX, fromY, x, y); });
}

// Control 3 paints the whole box, its edges included, through the fill mask.
void Gfx::GfxRectangle(GfxControl control, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const raster::Box box = raster::NormalisedBox(x1, y1, x2, y2);
  const bool fill = control == GfxControl::Fill;
  DrawShape(fill, [&](raster::Plotter& plotter) {
    fill ? raster::RectangleFill(plotter, box) : raster::RectangleOutline(plotter, box);
  });
}

// Control 3 paints the ellipse, its outline included, through the fill mask.
void Gfx::GfxEllipse(GfxControl control, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const raster::Box box = raster::NormalisedBox(x1, y1, x2, y2);
  const bool fill = control == GfxControl::Fill;
  DrawShape(fill, [&](raster::Plotter& plotter) {
    fill ? raster::EllipseFill(plotter, box) : raster::EllipseOutline(plotter, box);
  });
}

void Gfx::GfxArc(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
  const raster::Box box = raster::NormalisedBox(x1, y1, x2, y2);
  DrawShape(false, [&](raster::Plotter& plotter) { raster::Arc(plotter, box, sx, sy, ex, ey); });
}

// The boundary colour is capped as the drawing colour is, so a fill stops at an outline
// drawn in the same colour number in every mode.
void Gfx::GfxFloodFill(int16_t x, int16_t y, int16_t boundaryColour) {
  const uint8_t boundary = CappedColour(boundaryColour);
  const VideoState& video = machine_.Video();
  DrawShape(true, [&](raster::Plotter& plotter) {
    raster::FloodFill(
        plotter, [&](int px, int py) { return video.Pixel(px, py); }, x, y, boundary);
  });
}

}  // namespace sirvane
