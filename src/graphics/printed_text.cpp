/*
 * Works out the screen rectangle of a drawn text and reports it to the machine, after recording
 * the text itself.
 */
#include "graphics/printed_text.h"

#include "graphics/graphics_context.h"

namespace sirvane {

namespace {

constexpr int32_t kGlyphWidth = 8;
constexpr int32_t kGlyphHeight = 14;
constexpr int32_t kCellSize = 8;

}  // namespace

void RecordPrintedText(GraphicsContext& rt, int32_t x, int32_t y, std::string_view text, int16_t scale) {
  rt.RecordText(text);
  const auto length = static_cast<int32_t>(text.size());
  // Five characters at scale 2 give a rectangle 80 wide and 28 high.
  rt.machine.RecordPlacedText({x, y, length * kGlyphWidth * scale, kGlyphHeight * scale}, text);
}

void RecordCellText(GraphicsContext& rt, std::string_view text) {
  rt.RecordText(text);
  const auto length = static_cast<int32_t>(text.size());
  // The text position counts from 1, so row 1, column 1 becomes pixel (0, 0).
  const int32_t column = rt.gfx.TextColumn() - 1, row = rt.gfx.TextRow() - 1;
  rt.machine.RecordPlacedText({column * kCellSize, row * kCellSize, length * kCellSize, kCellSize}, text);
}

}  // namespace sirvane
