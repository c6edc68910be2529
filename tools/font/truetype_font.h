// Renders the characters of a TrueType or OpenType font through FreeType into 24x24 glyphs, as
// the glyph font file of "loadfont" holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::tools {

inline constexpr int kSmallestTrueTypeSize = 4;
inline constexpr int kLargestTrueTypeSize = 48;
inline constexpr const char* kDefaultTrueTypeCharacters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Where a glyph stands in its cell: centred on its advance, or with its pen position at the
// cell's left edge (so that glyphs drawn left to right, an advance apart, keep their ink).
enum class GlyphAnchor { kCentred, kLeft };

struct TrueTypeGlyphs {
  std::vector<uint8_t> file;      // the whole font file
  int widestAdvance = 0;          // pixels from one glyph's pen position to the next, the most of any
  int clipped = 0;                // glyphs that did not fit in 24x24 and lost pixels
  std::vector<uint32_t> missing;  // characters the font has no glyph for (left blank)
};

// Glyph n is the n-th character of `characters` (UTF-8), drawn `size` pixels high, centred in
// its cell on a baseline that fits the font's ascent and descent. Throws InputError when the
// bytes are not a font FreeType reads or there are more characters than glyphs fit.
TrueTypeGlyphs RenderTrueType(const std::vector<uint8_t>& fontBytes, int size, const std::string& characters,
                              GlyphAnchor anchor = GlyphAnchor::kCentred);

// Where a rendered glyph's bitmap goes in its 24x24 cell: the column and row of its top-left pixel.
struct GlyphPlacement {
  int left = 0;
  int top = 0;
};
GlyphPlacement PlaceGlyph(int advance, int bitmapLeft, int bitmapTop, int ascender, int descender,
                          GlyphAnchor anchor = GlyphAnchor::kCentred);

}  // namespace sirvane::tools
