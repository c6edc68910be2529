/*
 * Runs print commands through the interpreter and checks the pixels they leave, the print
 * position, the recorded texts and the warnings. GraphicsTest supplies the runtime, the host's
 * record and the error stream; PrintTest adds RowAt, which turns screen pixels into a string that
 * can be compared with a glyph's bit pattern. The drawing tests rest on the font rows checked
 * first, so a changed glyph shows up there as well. Tests that run several lines refill the screen
 * or clear the record where an earlier line would blur the result.
 */
#include "graphics/text_printing.h"

#include "graphics/drawing_state.h"
#include "graphics/glyph_font.h"
#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

std::vector<uint8_t> GlyphRows(char c) {
  // Glyphs start at code 32 and take 14 bytes, one per row, so 'A' (65) begins at byte 33 * 14 =
  // 462. A code below 32 would point before the array.
  const auto start = GlyphFont.begin() + (c - 32) * 14;
  return {start, start + 14};
}

TEST(GlyphFont, TellingRowsAndRowRules) {
  // The high bit is the leftmost pixel: 0x10 in row 2 is 00010000, which the drawing tests see as
  // "...#....".
  EXPECT_EQ(GlyphRows('A'),
            (std::vector<uint8_t>{0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0, 0, 0}));
  EXPECT_EQ(GlyphRows('0'),
            (std::vector<uint8_t>{0, 0, 0x7C, 0xC6, 0xC6, 0xC6, 0xD6, 0xC6, 0xC6, 0xC6, 0x7C, 0, 0, 0}));
  EXPECT_EQ(GlyphRows('a'), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0x7C, 0x06, 0x7E, 0xC6, 0xC6, 0x7E, 0, 0, 0}));
  EXPECT_EQ(GlyphRows(' '), std::vector<uint8_t>(14, 0));
  // Code 126 stays out because it counts as having no glyph; the '~' test below expects the
  // warning for it.
  for (int code = 33; code <= 125; ++code) {
    const std::vector<uint8_t> rows = GlyphRows(static_cast<char>(code));
    EXPECT_EQ(rows[13], 0) << code;
    EXPECT_NE(std::count(rows.begin(), rows.end(), 0), 14) << code;
    const bool capitalOrDigit = std::isupper(code) || std::isdigit(code);
    if (capitalOrDigit || std::islower(code)) {
      EXPECT_EQ(rows[0] | rows[1], 0) << code;
    }
    if (capitalOrDigit) {
      EXPECT_EQ(rows[11] | rows[12], 0) << code;
    }
    if (std::islower(code)) {
      EXPECT_NE(rows[10] | rows[12], 0) << code;  // sits on row 10 or descends
    }
  }
}

class PrintTest : public GraphicsTest {
 protected:
  // One glyph row at scale 1 as drawn: '#' foreground, '.' background, ' ' untouched.
  std::string RowAt(int x, int y, uint8_t fg = 4, uint8_t bg = 1, int scale = 1) {
    // Gives one character per screen pixel, so a glyph at scale 2 yields 16. A '?' marks a colour
    // that is none of the three.
    std::string s;
    for (int i = 0; i < 8 * scale; ++i) {
      const uint8_t p = Pixel(x + i, y);
      s += p == fg ? '#' : p == bg ? '.' : p == kUntouched ? ' ' : '?';
    }
    return s;
  }
};

TEST_F(PrintTest, Print1DrawsTheBandOpaque) {
  Run("print1 10, 20 'A0' 'red' 'blue' 0, 14");
  // Screen row minus 20 is the glyph row: 22 shows row 2 of 'A' and 27 shows row 7, 0xFE. The '0'
  // starts 8 pixels further on, and its row 6 is 0xD6, 11010110.
  EXPECT_EQ(RowAt(10, 20), "........");
  EXPECT_EQ(RowAt(10, 22), "...#....");
  EXPECT_EQ(RowAt(10, 27), "#######.");
  EXPECT_EQ(RowAt(18, 26), "##.#.##.");  // the dotted zero
  EXPECT_EQ(RowAt(10, 33), "........");
  EXPECT_EQ(Pixel(10, 34), kUntouched);
  EXPECT_EQ(rt.drawing.PrintX, 10);
  EXPECT_EQ(rt.drawing.PrintY, 20);
  EXPECT_EQ(rt.gfx.Colour(), 1);  // the last pixel's colour
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0], (std::pair<std::string, std::string>{"print1", "A0"}));
}

TEST_F(PrintTest, BandsDrawTheirRowsOnly) {
  struct Case {
    const char* band;
    int firstRow, endRow;  // rows expected drawn
  };
  // The end row is exclusive, so "3, 11" draws rows 3 to 10. Equal or reversed bounds draw
  // nothing, written here as 0, 0.
  for (const Case c : {Case{"3, 11", 3, 11}, Case{"5, 5", 0, 0}, Case{"9, 2", 0, 0}, Case{"0, 14", 0, 14}}) {
    Fill(kUntouched);
    Run(std::string("print1 0, 0 'H' 'white' 'black' ") + c.band);
    for (int row = 0; row < 14; ++row) {
      // The background is painted too, so column 0 changes in a drawn row whether or not the glyph
      // has a bit there.
      EXPECT_EQ(Pixel(0, row) != kUntouched, row >= c.firstRow && row < c.endRow) << c.band << " row " << row;
    }
  }
}

TEST_F(PrintTest, BandRowsOutsideTheGlyphAreClampedWithAWarning) {
  Run("print1 0, 0 'H' 'white' 'black' 12, 30");
  EXPECT_NE(err.str().find("sirvane: glyph rows 12 to 30 lie outside 0 to 14"), std::string::npos) << err.str();
  EXPECT_EQ(Pixel(0, 13), 0);
  EXPECT_EQ(Pixel(0, 14), kUntouched);
}

TEST_F(PrintTest, ScaleTwoPaintsEveryOtherPixelOfEveryOtherRow) {
  Run("print2 0, 0 'A' 'yellow' 'black' 0, 14");
  // Glyph row 7 lands on y = 7 * 2 = 14 and its pixels on x = 0, 2, ..., 14. The last glyph row,
  // 13, lands on y = 26.
  EXPECT_EQ(RowAt(0, 14, 14, 0, 2), "# # # # # # # . ");
  EXPECT_EQ(RowAt(0, 15, 14, 0, 2), "                ");
  EXPECT_EQ(Pixel(0, 26), 0);
  EXPECT_EQ(Pixel(0, 28), kUntouched);
}

TEST_F(PrintTest, TextPastX607GoesOnAtX0Lower) {
  // The second glyph would start at 600 + 8 = 608, so it moves to x = 0 and 28 rows down, from y =
  // 10 to 38.
  Run("print1 600, 10 'AA' 'red' 'blue' 0, 14");
  EXPECT_EQ(RowAt(0, 38 + 2), "...#....");               // second glyph at (0, 38)
  EXPECT_EQ(CountOther(0, 10, 319, 37, kUntouched), 0);  // the first lies off the screen
}

TEST_F(PrintTest, GlyphPixelsOffTheScreenAreSkipped) {
  Run("print1 316, 0 'H' 'red' 'black' 0, 14");
  // Only columns 316 to 319 of the glyph fit. Reading starts at 312 to stay on the screen, and
  // substr drops the four pixels before the glyph.
  EXPECT_EQ(RowAt(312, 6, 4, 0).substr(4), "####");
  // A pixel written at x = 320 in row 0 of a linear screen buffer would turn up here.
  EXPECT_EQ(Pixel(0, 1), kUntouched);
}

TEST_F(PrintTest, CodesWithoutAGlyphDrawTheSpace) {
  Run("print1 0, 0 '~' 'red' 'blue' 0, 14");
  EXPECT_EQ(CountOther(0, 0, 7, 13, 1), 0);
  EXPECT_NE(err.str().find("character code 126"), std::string::npos);
}

TEST_F(PrintTest, MixedForegroundChangesTheBackgroundHalf) {
  EXPECT_EQ(CombinedColour(100, 0), 0x64);
  Run("print1 0, 0 'A' 'orange' 'black' 0, 14");
  // The line asks for a black background, yet it comes out as 6, the high half of 0x64; the low
  // half, 4, is the foreground.
  EXPECT_EQ(RowAt(0, 2, 4, 6), "...#....");
}

TEST_F(PrintTest, OpeningLeavesTheSamePictureAsTheFullBand) {
  Run("print3z 5, 7 'Hi0' 'green' 'brown'");
  const std::vector<uint8_t> opened = Screen();
  Fill(kUntouched);
  Run("print3 5, 7 'Hi0' 'green' 'brown' 0, 14");
  EXPECT_EQ(Screen(), opened);
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[0].first, "print3z");
}

TEST_F(PrintTest, PrintWritesCellTextAndRecordsIt) {
  Run("print 'Hello'");
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0].second, "Hello");
  EXPECT_EQ(rt.gfx.TextColumn(), 6);
}

TEST_F(PrintTest, PrintedTextsAreCutAt254CharactersWithAWarning) {
  const std::string text(300, 'x');
  // Cell text and glyph text must both be cut. The failure labels take six characters of the line
  // to keep the long text out.
  for (const std::string& line : {"print '" + text + "'", "print1 0,0 '" + text + "' 'red' 'blue' 0,14"}) {
    host.texts.clear();
    err.str("");
    Run(line);
    ASSERT_EQ(host.texts.size(), 1u) << line.substr(0, 6);
    EXPECT_EQ(host.texts[0].second, std::string(254, 'x')) << line.substr(0, 6);
    EXPECT_NE(err.str().find("a printed text has 300 characters; only the first 254 are drawn"), std::string::npos)
        << line.substr(0, 6);
  }
}

TEST_F(PrintTest, SlidesStopShortOfTheirEndPoints) {
  struct Case {
    const char* line;
    int16_t x, y;  // PrintX, PrintY after the slide
  };
  // A slide moves 2 pixels a step and stops at or past its end: 0 to 5 draws at 0, 2 and 4 and
  // leaves 6. Diagonal slides and equal points do not move. PrintX and PrintY keep 16 bits, so
  // 32768 reads as -32768, and the last case, stepping from -32767 to -32769, reads as 32767.
  const Case cases[] = {
      {"print1m 0, 100, 5, 100 'A' 'red' 'blue'", 6, 100},
      {"print1m 0, 100, 4, 100 'A' 'red' 'blue'", 4, 100},
      {"print1m 0, 100, 100, 100 'A' 'red' 'blue'", 100, 100},
      {"print2m 50, 9, 50, 0 'A' 'red' 'blue'", 50, -1},
      {"print1m 40, 3, 31, 3 'A' 'red' 'blue'", 30, 3},
      {"print1m 10, 10, 20, 20 'A' 'red' 'blue'", 10, 10},
      {"print1m 10, 10, 10, 10 'A' 'red' 'blue'", 10, 10},
      // Next to the ends of the 16-bit range: 16-bit positions would wrap and never arrive.
      {"print1m 32760, 0, 32767, 0 'A' 'red' 'blue'", -32768, 0},
      {"print1m 0, 32767, 0, 32768 'A' 'red' 'blue'", 0, 32767},  // up to -32768
  };
  for (const Case& c : cases) {
    host.texts.clear();
    Run(c.line);
    EXPECT_EQ(rt.drawing.PrintX, c.x) << c.line;
    EXPECT_EQ(rt.drawing.PrintY, c.y) << c.line;
    EXPECT_EQ(host.texts.size(), 1u) << c.line;  // recorded also when nothing slides
  }
}

TEST_F(PrintTest, SlidingRightErasesTheTwoColumnsBehind) {
  Run("print1m 10, 50, 20, 50 'A' 'red' 'blue'");  // drawn at 10, 12, ..., 18
  EXPECT_EQ(CountOther(8, 50, 17, 64, 0), 0);
  EXPECT_EQ(RowAt(18, 52), "...#....");
  EXPECT_EQ(Pixel(7, 50), kUntouched);
  EXPECT_EQ(rt.gfx.Colour(), 0);
}

TEST_F(PrintTest, SlidingLeftLeavesTheColumnAtTheTextsEnd) {
  Run("print1m 20, 50, 10, 50 'A' 'red' 'blue'");  // drawn at 20, 18, ..., 12
  EXPECT_EQ(RowAt(12, 52), "...#....");
  // The last glyph covers columns 12 to 19 and the cleared ones begin at 21, so column 20 falls
  // between them.
  EXPECT_EQ(CountOther(21, 50, 30, 64, 0), 0);
  EXPECT_EQ(Pixel(20, 50), 1);  // column 6 of the glyph drawn at 14, never erased
}

TEST_F(PrintTest, SlidingDownErasesTheTwoRowsAbove) {
  Run("print1m 30, 10, 30, 16 'AB' 'red' 'blue'");  // drawn at 10, 12, 14
  EXPECT_EQ(CountOther(30, 8, 46, 13, 0), 0);
  // The last drawing starts at y = 14, so screen row 16 is glyph row 2.
  EXPECT_EQ(RowAt(30, 16), "...#....");
}

}  // namespace
}  // namespace sirvane::testing
