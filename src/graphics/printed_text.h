// Tells the captures what the print family draws: the text for the transcript, and its place on
// the screen for the captures that follow a show's words.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/graphics_context.h"

namespace sirvane {

// A text drawn in the glyph font at (x, y), at `scale`.
void RecordPrintedText(GraphicsContext& rt, int32_t x, int32_t y, std::string_view text, int16_t scale);

// A text written in character cells at the text position ("print").
void RecordCellText(GraphicsContext& rt, std::string_view text);

}  // namespace sirvane
