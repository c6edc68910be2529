// Reads the glyph-art font format (documented in tools/README.md) into a 24x24 glyph font file:
// an 80-byte header, then 72 bytes a glyph, 24 rows of 3 bytes, leftmost pixel in the top bit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sirvane::tools {

inline constexpr int kGlyphSide = 24;
inline constexpr int kFontHeaderSize = 80;
inline constexpr int kGlyphSize = kGlyphSide * kGlyphSide / 8;
// The player's 10000-byte font area holds glyphs 0 to 136.
inline constexpr int kMaxGlyphs = (10000 - kFontHeaderSize) / kGlyphSize;

// Throws InputError naming the line and the problem.
std::vector<uint8_t> ReadGlyphArt(std::string_view text);

}  // namespace sirvane::tools
