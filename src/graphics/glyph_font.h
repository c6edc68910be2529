// The built-in 8x14 text font of the print commands: glyphs for the character codes 32 to 125.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sirvane {

inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kGlyphCount = 94;
inline constexpr size_t kGlyphRowCount = 14;
inline constexpr size_t kGlyphFontBytes = kGlyphCount * kGlyphRowCount;

// Whether the font has a glyph for the character code.
constexpr bool HasGlyph(uint8_t code) { return code >= kFirstGlyphCode && code < kFirstGlyphCode + kGlyphCount; }

// Byte r of the glyph of code n is at (n - 32) * 14 + r: row r from the top, bit 7 leftmost.
extern const std::array<uint8_t, kGlyphFontBytes> GlyphFont;

}  // namespace sirvane
