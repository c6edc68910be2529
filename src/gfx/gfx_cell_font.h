// The graphics library's built-in 8x8 character-cell font, codes 32 to 127.
#pragma once

#include <array>
#include <cstdint>

namespace sirvane {

using CellGlyph = std::array<uint8_t, 8>;  // one byte per row from the top, bit 7 leftmost

// The glyph of a character code; nullptr for codes without one (below 32, above 127).
const CellGlyph* CellGlyphOf(uint8_t code);

}  // namespace sirvane
