// The graphics library's mode, colour, mask and screen operations, and the drawing helper
// that every shape goes through.
#include "gfx/gfx.h"

#include <algorithm>

#include "gfx/gfx_raster.h"

namespace sirvane {

namespace {

bool KnownMode(int16_t mode) { return mode == 3 || mode == 4 || mode == 18 || mode == 19; }

constexpr std::array<uint8_t, 8> kSolidMask{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

uint8_t Gfx::CappedColour(int16_t colour) const {
  const int highest = machine_.Video().geometry.highestColour;
  return static_cast<uint8_t>(colour < 0 || colour > highest ? highest : colour);
}

void Gfx::Charge(ShowTime cost) {
  if (cost > 0) {
    machine_.Spend(cost);
  } else {
    machine_.InterruptPoint();
  }
}

void Gfx::DrawShape(bool throughMask, const std::function<void(raster::Plotter&)>& shape) {
  VideoState& video = machine_.Video();
  const uint8_t colour = static_cast<uint8_t>(colour_);
  raster::Plotter plotter(video.geometry.width, video.geometry.height, [&](int x, int y) {
    if (!throughMask || raster::MaskPaints(fillMask_, x, y)) video.SetPixel(x, y, colour);
  });
  if (!video.geometry.text) shape(plotter);
  Charge(plotter.Pixels() * kShapePixelCost);
}

// An unknown mode is a failed call: the screen stays as it was.
void Gfx::GfxSetVideoMode(int16_t mode) {
  if (!KnownMode(mode)) return Charge(0);
  machine_.BiosSetVideoMode(static_cast<uint8_t>(mode));
  const int highest = machine_.Video().geometry.highestColour;
  colour_ = static_cast<int16_t>(highest);
  textColour_ = static_cast<int16_t>(std::min(highest, 15));
  fillMask_ = kSolidMask;
  currentX_ = currentY_ = 0;
  textRow_ = textColumn_ = 1;
  Charge(0);
}

void Gfx::GfxSetColour(int16_t colour) {
  colour_ = CappedColour(colour);
  Charge(0);
}

void Gfx::GfxSetTextColour(int16_t colour) {
  textColour_ = CappedColour(colour);
  Charge(0);
}

// Index 0 is shown in the default palette's colour of the value's low byte.
void Gfx::GfxSetBackground(int32_t value) {
  machine_.Video().palette[0] = DefaultPalette()[static_cast<uint8_t>(value & 0xFF)];
  Charge(0);
}

void Gfx::GfxSetFillMask(const std::array<uint8_t, 8>& mask) {
  fillMask_ = mask;
  Charge(0);
}

void Gfx::GfxMoveTo(int16_t x, int16_t y) {
  currentX_ = x;
  currentY_ = y;
  Charge(0);
}

void Gfx::GfxSetPixel(int16_t x, int16_t y) {
  VideoState& video = machine_.Video();
  const bool drawn = !video.geometry.text && video.Inside(x, y);
  if (drawn) video.SetPixel(x, y, static_cast<uint8_t>(colour_));
  Charge(drawn ? kLibraryPixelCost : 0);
}

// The whole screen to index 0 (the background), the text position home. A straight
// memory fill, charged by the byte.
void Gfx::GfxClearScreen() {
  VideoState& video = machine_.Video();
  const ScreenGeometry& screen = video.geometry;
  ShowTime cost = 0;
  if (screen.text) {
    video.textCells.fill(kBlankTextCell);
    cost = static_cast<ShowTime>(video.textCells.size()) * 2 * kVideoByteCost;
  } else {
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) video.SetPixel(x, y, 0);
    }
    cost = static_cast<ShowTime>(screen.width) * screen.height * kVideoByteCost;
  }
  textRow_ = textColumn_ = 1;
  Charge(cost);
  machine_.RecordScreenCleared();
}

}  // namespace sirvane
