// Text in the built-in glyph font at pixel positions: whole, as a band of rows, opening, sliding.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/graphics_context.h"

namespace sirvane {

// Foreground in the low 4 bits, background in the next 4: the low byte of bg * 16 + fg.
constexpr uint8_t CombinedColour(int16_t foreground, int16_t background) {
  return static_cast<uint8_t>(background * 16 + foreground);
}

// The text position: x into PrintX, SkipSeparators, y into PrintY. Also used by "@".
void ReadPrintPosition(GraphicsContext& rt);

// Rows firstRow to endRow - 1 of the glyph of `code`, top-left at (x, y): one pixel per
// glyph bit at the top-left of each scale x scale cell, foreground or background, skipped
// off the screen. Codes without a glyph draw the space; rows are clamped to 0 to 14.
void DrawGlyph(GraphicsContext& rt, int16_t x, int16_t y, uint8_t code, uint8_t combined, int16_t scale,
               int16_t firstRow, int16_t endRow);

// The glyphs of the text, 8 * scale apart; past x 607 the text goes on at x 0, 28 lower.
void DrawText(GraphicsContext& rt, int16_t x, int16_t y, std::string_view text, uint8_t combined, int16_t scale,
              int16_t firstRow, int16_t endRow);

void PrintCommand(GraphicsContext& rt);  // "print": character-cell text at the text position

template <int16_t Scale>
void PrintBandCommand(GraphicsContext& rt);  // "print1" to "print4"
template <int16_t Scale>
void PrintOpeningCommand(GraphicsContext& rt);  // "print1z" to "print4z"
template <int16_t Scale>
void PrintSlideCommand(GraphicsContext& rt);  // "print1m", "print2m"

}  // namespace sirvane
