#include "graphics/bitmap_fonts.h"

#include "graphics/drawing_state.h"
#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

// A font file: the 80-byte header, then glyph g with every row 0xF0 0x0F 0x81 + g.
std::vector<uint8_t> FontFile(int glyphs) {
  std::vector<uint8_t> file(80, 0);
  for (int g = 0; g < glyphs; ++g)
    for (int row = 0; row < 24; ++row) file.insert(file.end(), {0xF0, 0x0F, static_cast<uint8_t>(0x81 + g)});
  return file;
}

class FontTest : public GraphicsTest {
 protected:
  // The 24 pixels of one glyph row from its left edge at (x, y).
  std::string RowAt(int x, int y) {
    std::string s;
    for (int i = 0; i < 24; ++i) s += Pixel(x + i, y) == 0 ? '.' : Pixel(x + i, y) == 9 ? '#' : '?';
    return s;
  }
};

TEST_F(FontTest, PutfontDrawsEveryPixelOfGlyphs26Apart) {
  WriteFile("big.fon", FontFile(3));
  Run("loadfont 'BIG.FON'");
  Run("set color 'lightblue'");
  Run("putfont " + std::to_string(9216 + 320 * 10 + 5) + ", 1, 3");  // glyphs 1 to 3 from (5, 10)
  EXPECT_EQ(RowAt(5, 10), "####........#####.....#.");
  EXPECT_EQ(RowAt(5, 33), "####........#####.....#.");
  EXPECT_EQ(RowAt(31, 20), "####........#####.....##");
  EXPECT_EQ(RowAt(57, 20), "........................");                     // glyph 3 lies beyond the loaded data
  for (int x : {29, 30, 55, 56}) EXPECT_EQ(Pixel(x, 20), kUntouched) << x;  // the gaps
  EXPECT_EQ(Pixel(5, 34), kUntouched);
  EXPECT_EQ(rt.drawing.VideoMemory, 0u);
}

TEST_F(FontTest, PutfontBeforeAnyLoadfontDrawsBlankGlyphs) {
  Run("putfont 9216, 0, 1");
  EXPECT_EQ(CountOther(0, 0, 23, 23, 0), 0);
  EXPECT_EQ(Pixel(24, 0), kUntouched);
}

TEST_F(FontTest, PutfontOffsetsWrapInTheSegment) {
  WriteFile("big.fon", FontFile(1));
  Run("loadfont 'big.fon'");
  Run("set color 'lightblue'");
  Run("putfont 8896, 0, 1");  // place - 9216 is -320: the first row lies at the segment's end
  EXPECT_EQ(RowAt(0, 0), "####........#####......#");
  EXPECT_EQ(Video().segment[65536 - 320], 9);
  EXPECT_EQ(Pixel(0, 23), kUntouched);
}

TEST_F(FontTest, ACountOfZeroOrLessDrawsNothing) {
  Run("putfont 9216, 0, 0");
  Run("putfont 9216, 0, 40000");  // reads as -25536
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0);
}

TEST_F(FontTest, AMissingFileIsReportedAndKeepsTheFont) {
  WriteFile("big.fon", FontFile(2));
  MakeFolder("folder.fon");  // a folder is no font file
  Run("loadfont 'big.fon'");
  Run("loadfont 'none.fon'");
  Run("loadfont 'folder.fon'");
  EXPECT_EQ(out.str(), "Error opening none.fon. \nError opening folder.fon. \n");
  EXPECT_EQ(rt.drawing.FontArea.size(), 80u + 2 * 72);
}

TEST_F(FontTest, ALargerFileKeepsItsFirst10000BytesWithAWarning) {
  WriteFile("huge.fon", FontFile(140));
  Run("loadfont 'huge.fon'");
  EXPECT_EQ(rt.drawing.FontArea.size(), 10000u);
  EXPECT_NE(err.str().find("font file huge.fon: has 10160 bytes; only the first 10000 are kept"), std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace sirvane::testing
