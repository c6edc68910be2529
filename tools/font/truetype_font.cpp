/*
 * Renders characters with FreeType and packs them into the font file layout. RenderTrueType turns
 * the character string into code points, opens the font from memory and, for each character, loads
 * a one-bit bitmap, has PlaceGlyph work out its position and DrawGlyph copy its pixels. Problems
 * with the font or the character count throw, while a missing or clipped glyph is only recorded in
 * the result.
 */
#include "font/truetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

#include "common/input_error.h"
#include "common/utf8_text.h"
#include "font/font_art.h"

namespace sirvane::tools {

namespace {

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Draws the rendered one-bit bitmap into glyph `index` of `file`; true when pixels fell outside.
bool DrawGlyph(const FT_Bitmap& bitmap, GlyphPlacement at, size_t index, std::vector<uint8_t>& file) {
  bool clipped = false;
  uint8_t* glyph = file.data() + kFontHeaderSize + index * kGlyphSize;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    for (unsigned column = 0; column < bitmap.width; ++column) {
      // The cast keeps the product signed, as pitch is; unsigned row times int would be worked out
      // as unsigned.
      const uint8_t* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      if (!(line[column / 8] & (0x80 >> (column % 8)))) continue;
      const int x = at.left + static_cast<int>(column), y = at.top + static_cast<int>(row);
      // Only set pixels get this far, so empty margins outside the cell do not count as clipping.
      // Without the test, a pixel could land in a neighbouring row or glyph, or outside the file.
      if (x < 0 || y < 0 || x >= kGlyphSide || y >= kGlyphSide) {
        clipped = true;
        continue;
      }
      glyph[y * 3 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return clipped;
}

}  // namespace

// Works in pixels, with `descender` negative below the baseline. For ascender 16, descender -4 and
// advance 10, the baseline is (24 - 20) / 2 + 16 = 18 and the centred pen (24 - 10) / 2 = 7; a
// bitmap with left 1 and top 14 then goes to column 8, row 4. Fonts taller than the cell can give
// a negative row, which DrawGlyph clips.
GlyphPlacement PlaceGlyph(int advance, int bitmapLeft, int bitmapTop, int ascender, int descender, GlyphAnchor anchor) {
  const int baseline = (kGlyphSide - (ascender - descender)) / 2 + ascender;
  const int pen = anchor == GlyphAnchor::kCentred ? (kGlyphSide - advance) / 2 : 0;
  return {pen + bitmapLeft, baseline - bitmapTop};
}

TrueTypeGlyphs RenderTrueType(const std::vector<uint8_t>& fontBytes, int size, const std::string& characters,
                              GlyphAnchor anchor) {
  const std::vector<uint32_t> points = CodePoints(characters);
  if (points.empty()) throw InputError(0, "no characters to make glyphs of");
  if (points.size() > static_cast<size_t>(kMaxGlyphs)) {
    throw InputError(0, std::to_string(points.size()) + " characters; the font area holds " +
                            std::to_string(kMaxGlyphs) + " glyphs");
  }
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) throw InputError(0, "FreeType cannot start");
  // Declared before `face`, so it is destroyed after it: a face must be released while its library
  // still exists.
  const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
  FT_Face rawFace = nullptr;
  // FreeType reads from this buffer without copying it, so fontBytes must stay unchanged as long
  // as the face is in use. Index 0 takes the first face of the file.
  if (FT_New_Memory_Face(library.get(), fontBytes.data(), static_cast<FT_Long>(fontBytes.size()), 0, &rawFace) != 0) {
    throw InputError(0, "not a font FreeType can read");
  }
  const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(size)) != 0) {
    throw InputError(0, "the font has no size " + std::to_string(size));
  }
  // FreeType gives these in 64ths of a pixel: 1216 >> 6 is 19.
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descender = static_cast<int>(face->size->metrics.descender >> 6);
  TrueTypeGlyphs result;
  result.file.assign(kFontHeaderSize + points.size() * kGlyphSize, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    const FT_UInt index = FT_Get_Char_Index(face.get(), points[i]);
    if (index == 0 ||
        FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
      // The cell stays blank but keeps its number, so the characters after it do not move up.
      result.missing.push_back(points[i]);
      continue;
    }
    // The face has one slot that the next load overwrites, so the bitmap has to be drawn within
    // this pass.
    const FT_GlyphSlot slot = face->glyph;
    const int advance = static_cast<int>(slot->advance.x >> 6);
    result.widestAdvance = std::max(result.widestAdvance, advance);
    const GlyphPlacement at = PlaceGlyph(advance, slot->bitmap_left, slot->bitmap_top, ascender, descender, anchor);
    if (DrawGlyph(slot->bitmap, at, i, result.file)) ++result.clipped;
  }
  return result;
}

}  // namespace sirvane::tools
