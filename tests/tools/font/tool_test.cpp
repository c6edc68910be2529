// sirvane-font: the glyph file it writes, byte by byte.
#include "font/tool.h"

#include <gtest/gtest.h>

#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Converts a drawn font and compares the output bytes: an 80-byte header, then 72 bytes a glyph,
// three for each of 24 rows. GlyphRows fills a short drawing up to 24 rows with clear ones.
std::string GlyphRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += row + "\n";
  for (size_t i = rows.size(); i < 24; ++i) text += std::string(24, '.') + "\n";
  return text;
}

TEST(FontTool, PacksRowsOfArtIntoGlyphBytes) {
  ToolFolder folder;
  const std::string bar(24, '#');
  folder.Write("in.font", "; two glyphs and a gap\nglyph A\n" +
                              GlyphRows({"#.......................", "........#..............#", bar}) +
                              "\nglyph heart at 3\n" + GlyphRows({".......#########........"}));
  ASSERT_EQ(folder.Run(tools::RunFontTool, "in.font", "out.fnt").status, 0);
  const std::vector<uint8_t> font = folder.Read("out.fnt");
  // The highest glyph number is 3, so four glyphs are written although only two are drawn.
  ASSERT_EQ(font.size(), 80u + 72 * 4);
  EXPECT_EQ(std::vector<uint8_t>(font.begin(), font.begin() + 80), std::vector<uint8_t>(80, 0)) << "header";
  // The leftmost pixel is the top bit: column 8 gives 80 in the second byte, and column 23 gives
  // 01 in the third.
  EXPECT_EQ(std::vector<uint8_t>(font.begin() + 80, font.begin() + 89),
            (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x00, 0x80, 0x01, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(std::vector<uint8_t>(font.begin() + 89, font.begin() + 80 + 72 * 3), std::vector<uint8_t>(63 + 144, 0))
      << "the rest of A and the blank glyphs 1 and 2";
  // Columns 7 to 15 cross a byte boundary, giving 01 FF 00.
  EXPECT_EQ(std::vector<uint8_t>(font.begin() + 80 + 72 * 3, font.begin() + 80 + 72 * 3 + 3),
            (std::vector<uint8_t>{0x01, 0xFF, 0x00}));
}

}  // namespace
}  // namespace sirvane::testing
