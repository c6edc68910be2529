#include "graphics/text_printing.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "graphics/glyph_font.h"
#include "graphics/graphics_context.h"
#include "graphics/printed_text.h"
#include "language/arguments.h"
#include "language/script_location.h"
#include "language/word_arithmetic.h"

namespace sirvane {

namespace {

constexpr size_t kPrintBufferChars = 254;  // the print buffer holds 255 bytes with its NUL
constexpr int16_t kFullBandEnd = 14;
constexpr int32_t kWrapAfterX = 607;
constexpr int16_t kWrapLineStep = 28;

const uint8_t* GlyphOf(uint8_t code) {
  const int index = HasGlyph(code) ? code - kFirstGlyphCode : 0;
  return GlyphFont.data() + static_cast<size_t>(index) * kGlyphRowCount;
}

int16_t ClampRow(int16_t row) { return std::clamp<int16_t>(row, 0, kFullBandEnd); }

// The text and colours every print command of the family reads after its positions.
struct PrintArguments {
  std::string text;
  uint8_t combined = 0;
};

// The text cut to the print buffer's length, with a warning when it is longer.
std::string CutToPrintBuffer(GraphicsContext& rt, const std::string& text) {
  if (text.size() > kPrintBufferChars) {
    WarningAt(rt) << "a printed text has " << text.size() << " characters; only the first " << kPrintBufferChars
                  << " are drawn\n";
  }
  return text.substr(0, kPrintBufferChars);
}

// A warning about the characters of a text about to be drawn that have no glyph. The CR that
// ends a typed line (a string filled by "input" keeps it) was not typed as a character: it is
// drawn as the others are, without a word.
void WarnOfUndrawable(GraphicsContext& rt, const std::string& text) {
  const auto typedEnd = text.ends_with('\r') ? std::prev(text.end()) : text.end();
  const auto unprintable =
      std::find_if(text.begin(), typedEnd, [](char c) { return !HasGlyph(static_cast<uint8_t>(c)); });
  if (unprintable != typedEnd) {
    WarningAt(rt) << "character code " << int{static_cast<uint8_t>(*unprintable)}
                  << " has no glyph; such characters are drawn as spaces\n";
  }
}

PrintArguments ReadTextAndColours(GraphicsContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  PrintArguments a;
  a.text = CutToPrintBuffer(rt, rt.args.ArgumentWord);
  const int16_t foreground = ReadColourName(rt);
  const int16_t background = ReadColourName(rt);
  a.combined = CombinedColour(foreground, background);
  return a;
}

void ClampBand(GraphicsContext& rt, int16_t& firstRow, int16_t& endRow) {
  if (ClampRow(firstRow) == firstRow && ClampRow(endRow) == endRow) return;
  WarningAt(rt) << "glyph rows " << firstRow << " to " << endRow << " lie outside 0 to 14; clamped\n";
  firstRow = ClampRow(firstRow);
  endRow = ClampRow(endRow);
}

void BlackLine(GraphicsContext& rt, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  rt.gfx.GfxSetColour(0);
  rt.gfx.GfxMoveTo(Wrap16(x1), Wrap16(y1));
  rt.gfx.GfxLineTo(Wrap16(x2), Wrap16(y2));
}

}  // namespace

void ReadPrintPosition(GraphicsContext& rt) {
  ReadInteger(rt);
  rt.drawing.PrintX = rt.args.IntegerResult;
  SkipSeparators(rt);
  ReadInteger(rt);
  rt.drawing.PrintY = rt.args.IntegerResult;
}

void DrawGlyph(GraphicsContext& rt, int16_t x, int16_t y, uint8_t code, uint8_t combined, int16_t scale,
               int16_t firstRow, int16_t endRow) {
  const uint8_t* glyph = GlyphOf(code);
  const uint8_t foreground = combined & 0x0F;
  const uint8_t background = combined >> 4;
  VideoState& video = rt.machine.Video();
  uint32_t drawn = 0;
  uint8_t colour = 0;
  const int16_t startRow = ClampRow(firstRow), endClamped = ClampRow(endRow);
  for (int16_t row = startRow; row < endClamped; ++row) {
    const int32_t py = y + row * scale;
    for (int bit = 0; bit < 8; ++bit) {
      colour = (glyph[row] & (0x80 >> bit)) != 0 ? foreground : background;
      const int32_t px = x + bit * scale;
      if (!video.Inside(px, py)) continue;
      video.SetPixel(px, py, colour);
      ++drawn;
    }
  }
  if (startRow >= endClamped) return;
  rt.gfx.GfxSetColour(colour);  // the library colour is the last pixel's, as pixel by pixel
  rt.machine.Spend(drawn * kLibraryPixelCost);
}

void DrawText(GraphicsContext& rt, int16_t x, int16_t y, std::string_view text, uint8_t combined, int16_t scale,
              int16_t firstRow, int16_t endRow) {
  for (char c : text) {
    DrawGlyph(rt, x, y, static_cast<uint8_t>(c), combined, scale, firstRow, endRow);
    x = Wrap16(x + 8 * scale);
    if (x > kWrapAfterX) {
      x = 0;
      y = Wrap16(y + kWrapLineStep);
    }
  }
}

void PrintCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  const std::string text = CutToPrintBuffer(rt, rt.args.ArgumentWord);
  RecordCellText(rt, text);
  rt.gfx.GfxOutText(text);
}

template <int16_t Scale>
void PrintBandCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadPrintPosition(rt);
  const PrintArguments a = ReadTextAndColours(rt);
  int16_t firstRow = ReadIntegerArgument(rt);
  ReadInteger(rt);
  int16_t endRow = rt.args.IntegerResult;
  ClampBand(rt, firstRow, endRow);
  if (firstRow < endRow) WarnOfUndrawable(rt, a.text);  // a band of no rows draws no glyph
  RecordPrintedText(rt, rt.drawing.PrintX, rt.drawing.PrintY, a.text, Scale);
  DrawText(rt, rt.drawing.PrintX, rt.drawing.PrintY, a.text, a.combined, Scale, firstRow, endRow);
}

template <int16_t Scale>
void PrintOpeningCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadPrintPosition(rt);
  const PrintArguments a = ReadTextAndColours(rt);
  WarnOfUndrawable(rt, a.text);
  RecordPrintedText(rt, rt.drawing.PrintX, rt.drawing.PrintY, a.text, Scale);
  for (int16_t k = 0; k <= 6; ++k) {  // the two middle rows first, then one more row each side
    DrawText(rt, rt.drawing.PrintX, rt.drawing.PrintY, a.text, a.combined, Scale, static_cast<int16_t>(6 - k),
             static_cast<int16_t>(8 + k));
  }
}

namespace {

// The step of a slide: along one row or one column, 2 pixels a step.
struct SlideDirection {
  int32_t dx, dy;
};

std::optional<SlideDirection> DirectionOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (y1 == y2 && x1 != x2) return SlideDirection{x1 < x2 ? 2 : -2, 0};
  if (x1 == x2 && y1 != y2) return SlideDirection{0, y1 < y2 ? 2 : -2};
  return std::nullopt;
}

// Blanks the two lines the text has just left, in colour 0: the two columns behind it (on the
// right side, one column past its end), or the two rows behind it (below, one row past it).
void EraseBehind(GraphicsContext& rt, SlideDirection d, int32_t x, int32_t y, int32_t extent, int32_t height) {
  for (int32_t i : {0, 1}) {
    if (d.dx > 0) BlackLine(rt, x - 2 + i, y, x - 2 + i, y + height);
    if (d.dx < 0) BlackLine(rt, x + extent + 1 + i, y, x + extent + 1 + i, y + height);
    if (d.dy > 0) BlackLine(rt, x, y - 2 + i, x + extent, y - 2 + i);
    if (d.dy < 0) BlackLine(rt, x, y + height + 1 + i, x + extent, y + height + 1 + i);
  }
}

}  // namespace

// Positions run in 32 bits so that every slide ends, also next to the ends of the 16-bit range.
template <int16_t Scale>
void PrintSlideCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadPrintPosition(rt);
  SkipSeparators(rt);
  rt.args.SecondX = ReadIntegerArgument(rt);
  rt.args.SecondY = ReadIntegerArgument(rt);
  const PrintArguments a = ReadTextAndColours(rt);
  WarnOfUndrawable(rt, a.text);
  RecordPrintedText(rt, rt.drawing.PrintX, rt.drawing.PrintY, a.text, Scale);
  int32_t x = rt.drawing.PrintX, y = rt.drawing.PrintY;
  const int32_t endX = rt.args.SecondX, endY = rt.args.SecondY;
  const std::optional<SlideDirection> d = DirectionOf(x, y, endX, endY);
  if (!d) return;  // neither one row nor one column: nothing slides
  const int32_t extent = static_cast<int32_t>(a.text.size()) * 8 * Scale;
  const int32_t height = 14 * Scale;
  // Short of the end point: (end - position) keeps the sign of the step while it is ahead.
  while ((endX - x) * d->dx + (endY - y) * d->dy > 0) {
    EraseBehind(rt, *d, x, y, extent, height);
    DrawText(rt, Wrap16(x), Wrap16(y), a.text, a.combined, Scale, 0, kFullBandEnd);
    x += d->dx;
    y += d->dy;
  }
  rt.drawing.PrintX = Wrap16(x);
  rt.drawing.PrintY = Wrap16(y);
  rt.gfx.GfxSetColour(0);  // a slide leaves the drawing colour at 0
}

template void PrintBandCommand<1>(GraphicsContext&);
template void PrintBandCommand<2>(GraphicsContext&);
template void PrintBandCommand<3>(GraphicsContext&);
template void PrintBandCommand<4>(GraphicsContext&);
template void PrintOpeningCommand<1>(GraphicsContext&);
template void PrintOpeningCommand<2>(GraphicsContext&);
template void PrintOpeningCommand<3>(GraphicsContext&);
template void PrintOpeningCommand<4>(GraphicsContext&);
template void PrintSlideCommand<1>(GraphicsContext&);
template void PrintSlideCommand<2>(GraphicsContext&);

}  // namespace sirvane
