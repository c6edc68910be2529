// The graphics library the show program draws through, in software on the machine's video memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace sirvane {

enum class GfxControl : int16_t { Outline = 2, Fill = 3 };

class Gfx {
 public:
  explicit Gfx(Machine& machine) : machine_(machine) {}

  void GfxSetVideoMode(int16_t mode);             // 3, 4, 18, 19; screen cleared
  void GfxSetColour(int16_t colour);              // capped at the mode's highest
  void GfxSetTextColour(int16_t colour);
  void GfxSetBackground(int32_t value);
  void GfxSetFillMask(const std::array<uint8_t, 8>& mask);
  void GfxMoveTo(int16_t x, int16_t y);
  void GfxLineTo(int16_t x, int16_t y);
  void GfxSetPixel(int16_t x, int16_t y);
  void GfxRectangle(GfxControl control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void GfxEllipse(GfxControl control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void GfxArc(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t sx, int16_t sy, int16_t ex, int16_t ey);
  void GfxFloodFill(int16_t x, int16_t y, int16_t boundaryColour);
  void GfxClearScreen();
  void GfxSetTextPosition(int16_t row, int16_t column);  // from 1
  void GfxOutText(std::string_view text);
  bool GfxRegisterFonts(std::string_view fontFileName);  // false when the file cannot be opened
  bool GfxSetFont(std::string_view options);              // e.g. "h24, w14"
  void GfxOutGText(std::string_view text);
  void GfxUnregisterFonts();

  // Library state, for tests and for callers that need to know it.
  int16_t Colour() const { return colour_; }
  int16_t TextColour() const { return textColour_; }
  int16_t TextRow() const { return textRow_; }
  int16_t TextColumn() const { return textColumn_; }

 private:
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
