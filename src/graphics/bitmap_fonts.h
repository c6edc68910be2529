// "loadfont" and "putfont": 24x24 glyph bitmaps loaded into the font area and drawn into video memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "graphics/graphics_context.h"

namespace sirvane {

inline constexpr size_t kFontAreaBytes = 10000;

// The run's warning about a font file of `size` bytes, after "font file NAME: ", or "".
std::string FontSizeProblem(uint64_t size);

// Keeps the first 10000 bytes of a font file as the font area (the caller warns when more).
void StoreFont(GraphicsContext& rt, std::span<const uint8_t> file);

// Draws `count` glyphs from `first` on, the first with its top-left pixel at video offset
// place - 9216, each next one 26 pixels further: set bits in FontColour, clear bits in 0.
void PutFont(GraphicsContext& rt, int16_t place, int16_t first, int16_t count);

void LoadfontCommand(GraphicsContext& rt);  // "loadfont"
void PutfontCommand(GraphicsContext& rt);   // "putfont"

}  // namespace sirvane
