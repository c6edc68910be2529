// The graphics library's character-cell text and its graphic text in registered fonts.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "gfx/gfx.h"
#include "gfx/gfx_cell_font.h"
#include "gfx/gfx_raster.h"

namespace sirvane {

namespace {

constexpr int kCellSize = 8;  // cells of graphics modes, in pixels
constexpr int kGlyphSize = 8;
constexpr int kDefaultFontSize = 8;
constexpr int kLargestFontSize = std::numeric_limits<int16_t>::max();

bool GlyphBit(const CellGlyph* glyph, int row, int column) {
  return glyph != nullptr && (((*glyph)[row] >> (7 - column)) & 1) != 0;
}

// A glyph stretched over width x height pixels with its top-left corner at (left, top);
// only its painted pixels that are on screen are visited.
void DrawScaledGlyph(raster::Plotter& plotter, const CellGlyph* glyph, int64_t left, int64_t top, int width,
                     int height) {
  if (glyph == nullptr) return;
  const int64_t firstX = std::max<int64_t>(left, 0), lastX = std::min<int64_t>(left + width - 1, plotter.Width() - 1);
  const int64_t firstY = std::max<int64_t>(top, 0), lastY = std::min<int64_t>(top + height - 1, plotter.Height() - 1);
  for (int64_t y = firstY; y <= lastY; ++y) {
    const int row = static_cast<int>((y - top) * kGlyphSize / height);
    for (int64_t x = firstX; x <= lastX; ++x) {
      if (GlyphBit(glyph, row, static_cast<int>((x - left) * kGlyphSize / width))) plotter.Point(x, y);
    }
  }
}

struct FontSize {
  int height = 0, width = 0;
};

// Font options: "h<pixels>" and "w<pixels>" set the size; a quoted name ('...') and every
// other letter are accepted and ignored. A missing size takes the other one, or 8.
FontSize ParseFontOptions(std::string_view options) {
  FontSize size;
  for (size_t i = 0; i < options.size(); ++i) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(options[i])));
    if (letter == '\'') {
      const size_t close = options.find('\'', i + 1);
      i = close == std::string_view::npos ? options.size() : close;
      continue;
    }
    if (letter != 'h' && letter != 'w') continue;
    int value = 0;
    bool digits = false;
    while (i + 1 < options.size() && std::isdigit(static_cast<unsigned char>(options[i + 1]))) {
      value = std::min(value * 10 + (options[++i] - '0'), kLargestFontSize);
      digits = true;
    }
    if (digits) (letter == 'h' ? size.height : size.width) = std::max(value, 1);
  }
  if (size.height == 0) size.height = size.width != 0 ? size.width : kDefaultFontSize;
  if (size.width == 0) size.width = size.height;
  return size;
}

}  // namespace

int Gfx::TextColumns() const {
  const ScreenGeometry& screen = machine_.Video().geometry;
  return screen.text ? VideoState::kTextColumns : screen.width / kCellSize;
}

int Gfx::TextRows() const {
  const ScreenGeometry& screen = machine_.Video().geometry;
  return screen.text ? VideoState::kTextRows : screen.height / kCellSize;
}

void Gfx::PlaceText(int row, int column) {
  textRow_ = static_cast<int16_t>(std::clamp(row, 1, TextRows()));
  textColumn_ = static_cast<int16_t>(std::clamp(column, 1, TextColumns()));
}

// A position off the screen is taken to the nearest cell on it.
void Gfx::GfxSetTextPosition(int16_t row, int16_t column) {
  PlaceText(row, column);
  Charge(0);
}

// Cells are opaque: the glyph in the text colour on colour 0. A code without a glyph is a
// blank cell. The position advances and wraps to the next row after the last column.
void Gfx::GfxOutText(std::string_view text) {
  // A mode set behind the library's back (the BIOS service) may have left the position
  // outside the new mode's grid: it is taken to the nearest cell, as a new position is.
  PlaceText(textRow_, textColumn_);
  ShowTime cost = 0;
  for (const char character : text) {
    if (character == '\n') {
      cost += NextTextRow();
      continue;
    }
    cost += PutCell(static_cast<uint8_t>(character));
    if (++textColumn_ > TextColumns()) cost += NextTextRow();
  }
  Charge(cost);
}

ShowTime Gfx::PutCell(uint8_t code) {
  VideoState& video = machine_.Video();
  if (video.geometry.text) {
    const int cell = (textRow_ - 1) * VideoState::kTextColumns + (textColumn_ - 1);
    video.textCells[cell] = static_cast<uint16_t>(code | (static_cast<uint8_t>(textColour_) << 8));
    return 2 * kVideoByteCost;
  }
  const CellGlyph* glyph = CellGlyphOf(code);
  const int left = (textColumn_ - 1) * kCellSize, top = (textRow_ - 1) * kCellSize;
  const uint8_t colour = static_cast<uint8_t>(textColour_);
  for (int row = 0; row < kCellSize; ++row) {
    for (int column = 0; column < kCellSize; ++column) {
      video.SetPixel(left + column, top + row, GlyphBit(glyph, row, column) ? colour : 0);
    }
  }
  return kCellSize * kCellSize * kShapePixelCost;
}

ShowTime Gfx::NextTextRow() {
  textColumn_ = 1;
  if (textRow_ < TextRows()) {
    ++textRow_;
    return 0;
  }
  return ScrollText();
}

// Moves the screen up one cell row and blanks the last row: a straight memory move.
ShowTime Gfx::ScrollText() {
  VideoState& video = machine_.Video();
  const ScreenGeometry& screen = video.geometry;
  if (screen.text) {
    auto& cells = video.textCells;
    std::copy(cells.begin() + VideoState::kTextColumns, cells.end(), cells.begin());
    std::fill(cells.end() - VideoState::kTextColumns, cells.end(), kBlankTextCell);
    return static_cast<ShowTime>(cells.size()) * 2 * kVideoByteCost;
  }
  for (int y = 0; y < screen.height; ++y) {
    const bool moved = y + kCellSize < screen.height;
    for (int x = 0; x < screen.width; ++x) video.SetPixel(x, y, moved ? video.Pixel(x, y + kCellSize) : 0);
  }
  return static_cast<ShowTime>(screen.width) * screen.height * kVideoByteCost;
}

// Any file that can be opened registers the built-in font, the only one there is; a
// failed call changes nothing.
bool Gfx::GfxRegisterFonts(std::string_view fontFileName) {
  const bool opened = machine_.CanOpenFile("font list", fontFileName);
  if (opened) {
    fontsRegistered_ = true;
    fontHeight_ = fontWidth_ = 0;
  }
  Charge(0);
  return opened;
}

bool Gfx::GfxSetFont(std::string_view options) {
  if (fontsRegistered_) {
    const FontSize size = ParseFontOptions(options);
    fontHeight_ = size.height;
    fontWidth_ = size.width;
  }
  Charge(0);
  return fontsRegistered_;
}

// The text from the current point (its top-left corner) in the current colour, each
// character fontWidth_ x fontHeight_ pixels, only its painted pixels drawn; the current
// point moves to the end of the text. Nothing is drawn until a font is selected.
void Gfx::GfxOutGText(std::string_view text) {
  if (!fontsRegistered_ || fontHeight_ == 0) return Charge(0);
  const int64_t left = currentX_, top = currentY_;
  DrawShape(false, [&](raster::Plotter& plotter) {
    for (size_t i = 0; i < text.size(); ++i) {
      const CellGlyph* glyph = CellGlyphOf(static_cast<uint8_t>(text[i]));
      DrawScaledGlyph(plotter, glyph, left + static_cast<int64_t>(i) * fontWidth_, top, fontWidth_, fontHeight_);
    }
  });
  const int64_t end = left + static_cast<int64_t>(text.size()) * fontWidth_;
  currentX_ = static_cast<int16_t>(
      std::clamp<int64_t>(end, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void Gfx::GfxUnregisterFonts() {
  fontsRegistered_ = false;
  fontHeight_ = fontWidth_ = 0;
  Charge(0);
}

}  // namespace sirvane
