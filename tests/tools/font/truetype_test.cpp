// sirvane-font --ttf: glyphs drawn by FreeType from a TrueType font, each the font's own bitmap.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <sstream>

#include "font/tool.h"
#include "font/truetype_font.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Converts four characters of a TrueType font with the tool, renders the same characters directly
// with FreeType, and compares every pixel of each 24 by 24 cell. PlaceGlyph supplies the position
// for the comparison, so the test checks the drawing against that placement. A second test checks
// that a file which is no font is refused.
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pixel (9, 1) of glyph 2 is byte 80 + 144 + 3 + 1 = 228, mask 40. The glyph must exist and x and
// y must be 0 to 23, as nothing is checked here.
bool GlyphPixel(const std::vector<uint8_t>& font, int glyph, int x, int y) {
  return font[80 + static_cast<size_t>(glyph) * 72 + static_cast<size_t>(y) * 3 + static_cast<size_t>(x) / 8] &
         (0x80 >> (x % 8));
}

TEST(FontTrueType, EachGlyphIsTheFontsOwnBitmapInItsCell) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu font";
  ToolFolder folder;
  std::ostringstream out, err;
  ASSERT_EQ(tools::RunFontTool({"--ttf", kDejaVu.string(), "--size", "20", "--chars", "A g\xC3\xA9", "-o",
                                (folder.Path() / "big.fnt").string()},
                               out, err),
            0)
      << err.str();
  const std::vector<uint8_t> font = folder.Read("big.fnt");
  ASSERT_EQ(font.size(), 80u + 72 * 4);

  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, kDejaVu.c_str(), 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, 20);
  // FreeType gives these metrics in 64ths of a pixel, so the shift yields whole pixels.
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descender = static_cast<int>(face->size->metrics.descender >> 6);
  // The same four characters as in --chars, where the last takes two bytes in UTF-8.
  const uint32_t characters[] = {'A', ' ', 'g', 0xE9};
  for (int glyph = 0; glyph < 4; ++glyph) {
    ASSERT_EQ(FT_Load_Char(face, characters[glyph], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const tools::GlyphPlacement at =
        tools::PlaceGlyph(static_cast<int>(face->glyph->advance.x >> 6), face->glyph->bitmap_left,
                          face->glyph->bitmap_top, ascender, descender);
    int set = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const int bx = x - at.left, by = y - at.top;
        // The bounds come first so that the buffer is read only inside the bitmap; pixels outside
        // it must be clear in the cell.
        const bool inBitmap = bx >= 0 && by >= 0 && bx < static_cast<int>(bitmap.width) &&
                              by < static_cast<int>(bitmap.rows) &&
                              (bitmap.buffer[by * bitmap.pitch + bx / 8] & (0x80 >> (bx % 8)));
        EXPECT_EQ(GlyphPixel(font, glyph, x, y), inBitmap) << "glyph " << glyph << " at " << x << "," << y;
        set += inBitmap;
      }
    }
    // Only the space may be blank, so two empty drawings cannot pass as equal.
    EXPECT_EQ(set == 0, characters[glyph] == ' ') << "glyph " << glyph;
  }
  // 'g' reaches below the baseline, where 'A' does not.
  int lowestA = 0, lowestG = 0;
  // Rows are visited downwards, so the last assignment keeps the lowest set row.
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (GlyphPixel(font, 0, x, y)) lowestA = y;
      if (GlyphPixel(font, 2, x, y)) lowestG = y;
    }
  }
  EXPECT_GT(lowestG, lowestA);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST(FontTrueType, ANonFontIsRefused) {
  ToolFolder folder;
  folder.Write("not.ttf", "glyph A\n");
  std::ostringstream out, err;
  EXPECT_EQ(tools::RunFontTool(
                {"--ttf", (folder.Path() / "not.ttf").string(), "-o", (folder.Path() / "x.fnt").string()}, out, err),
            1);
  EXPECT_NE(err.str().find("not a font FreeType can read"), std::string::npos) << err.str();
  EXPECT_FALSE(folder.Exists("x.fnt"));
}

}  // namespace
}  // namespace sirvane::testing
