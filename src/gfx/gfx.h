// The graphics library the show program draws through, in software on the machine's video memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace sirvane {

namespace raster {
class Plotter;
}

enum class GfxControl : int16_t { Outline = 2, Fill = 3 };

class Gfx {
 public:
  explicit Gfx(Machine& machine) : machine_(machine) {}

  void GfxSetVideoMode(int16_t mode);  // 3, 4, 18, 19; screen cleared; others ignored
  void GfxSetColour(int16_t colour);   // capped at the mode's highest
  void GfxSetTextColour(int16_t colour);
  void GfxSetBackground(int32_t value);  // index 0 shows the default colour of the low byte
  void GfxSetFillMask(const std::array<uint8_t, 8>& mask);
  void GfxMoveTo(int16_t x, int16_t y);
  void GfxLineTo(int16_t x, int16_t y);
  void GfxSetPixel(int16_t x, int16_t y);
  // Fill: the whole shape, its outline included, through the fill mask.
  void GfxRectangle(GfxControl control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void GfxEllipse(GfxControl control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Counter-clockwise on screen from the ray through (sx, sy) to the ray through (ex, ey).
  void GfxArc(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t sx, int16_t sy, int16_t ex, int16_t ey);
  void GfxFloodFill(int16_t x, int16_t y, int16_t boundaryColour);  // boundary capped as a colour
  void GfxClearScreen();
  void GfxSetTextPosition(int16_t row, int16_t column);  // from 1
  void GfxOutText(std::string_view text);
  bool GfxRegisterFonts(std::string_view fontFileName);  // false when the file cannot be opened
  bool GfxSetFont(std::string_view options);             // e.g. "h24, w14"
  void GfxOutGText(std::string_view text);
  void GfxUnregisterFonts();

  // Library state, for tests and for callers that need to know it.
  int16_t Colour() const { return colour_; }
  int16_t TextColour() const { return textColour_; }
  int16_t TextRow() const { return textRow_; }
  int16_t TextColumn() const { return textColumn_; }

 private:
  uint8_t CappedColour(int16_t colour) const;  // above the highest (or negative): the highest
  void Charge(ShowTime cost);                  // one interrupt point, with the operation's cost
  // Runs a shape on a plotter over the screen in the current colour (through the fill mask
  // when asked) and charges its pixels.
  void DrawShape(bool throughMask, const std::function<void(raster::Plotter&)>& shape);
  int TextColumns() const;
  int TextRows() const;
  void PlaceText(int row, int column);  // at the nearest cell on the screen
  ShowTime PutCell(uint8_t code);       // at the text position; returns its cost
  ShowTime NextTextRow();               // column 1 of the next row, scrolling at the bottom
  ShowTime ScrollText();

  Machine& machine_;
  int16_t colour_ = 15;
  int16_t textColour_ = 7;
  std::array<uint8_t, 8> fillMask_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int16_t currentX_ = 0, currentY_ = 0;
  int16_t textRow_ = 1, textColumn_ = 1;
  bool fontsRegistered_ = false;
  int fontHeight_ = 0, fontWidth_ = 0;
};

}  // namespace sirvane
