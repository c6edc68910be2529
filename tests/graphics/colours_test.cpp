/*
 * Checks how colour names become colour numbers, first by calling ColourNumber directly and then
 * through script lines run on the fixture's machine. Run passes a line to the command code, and
 * the tests read the effect back from the drawing state, the graphics colours, the screen or the
 * error text. That state carries over between the lines of one test.
 */
#include "graphics/colours.h"

#include "graphics/drawing_state.h"
#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

TEST(ColourNumber, NamesInAnyCaseDigitsAndUnknownNames) {
  // "4" is not read as a number and "red " is not trimmed, so both give 0, the same number as
  // black.
  const std::vector<std::pair<std::string, int16_t>> cases = {
      {"red", 4},
      {"Red", 4},
      {"RED", 4},
      {"4", 0},
      {"yellow", 14},
      {"y", 14},
      {"lightyellow", 14},
      {"gray", 8},
      {"white", 7},
      {"brightwhite", 15},
      {"black", 0},
      {"bk", 0},
      {"b", 1},
      {"lightmagenta", 13},
      {"orange", 100},
      {"green0", 101},
      {"Magenta3", 106},
      {"grey", 0},
      {"", 0},
      {"red ", 0},
  };
  for (const auto& [name, number] : cases) {
    // ColourNumber changes its argument, so it gets a copy rather than the const table entry.
    std::string text = name;
    EXPECT_EQ(ColourNumber(text), number) << name;
  }
}

TEST(ColourNumber, LowerCasesTheTextInPlace) {
  std::string text = "LightBlue";
  EXPECT_EQ(ColourNumber(text), 9);
  EXPECT_EQ(text, "lightblue");
}

using SetTest = GraphicsTest;
using ColourWarningTest = GraphicsTest;

// A name that is no colour draws black (0) and says so, with the nearest name when one is near.
TEST_F(ColourWarningTest, ANameThatIsNoColourWarnsWithTheNearestName) {
  const struct {
    const char* line;
    const char* warning;  // "": none
  } cases[] = {
      {"set color 'rred'", "sirvane: 'rred' is not a colour; black (0) is drawn (did you mean 'red'?)\n"},
      {"box 'Lightblu' 1,1,5,5,0",
       "sirvane: 'Lightblu' is not a colour; black (0) is drawn (did you mean 'lightblue'?)\n"},
      {"set color 'purple'", "sirvane: 'purple' is not a colour; black (0) is drawn\n"},
      {"set color 'LightBlue'", ""},
      {"print1 0,0 'x' 'white' 'black'", ""},
  };
  for (const auto& c : cases) {
    // The error text accumulates over runs; clearing it lets each case compare the whole text.
    err.str("");
    Run(c.line);
    EXPECT_EQ(err.str(), c.warning) << c.line;
  }
}

TEST_F(SetTest, ScaleTakesTwoIntegersAndAMissingOneReadsZero) {
  Run("set scale 3, 2");
  EXPECT_EQ(rt.drawing.ScaleX, 3);
  EXPECT_EQ(rt.drawing.ScaleY, 2);
  // The 2 set above must not survive: the missing second number overwrites it with 0.
  Run("set SCALE 4");
  EXPECT_EQ(rt.drawing.ScaleX, 4);
  EXPECT_EQ(rt.drawing.ScaleY, 0);
}

TEST_F(SetTest, ColorSetsDrawingTextAndFontColour) {
  Run("set color 'orange'");
  EXPECT_EQ(rt.drawing.CurrentColour, 100);
  EXPECT_EQ(rt.gfx.Colour(), 100);
  EXPECT_EQ(rt.gfx.TextColour(), 100);
  EXPECT_EQ(rt.drawing.FontColour, 100);
  Run("line 0,0,10,0");
  EXPECT_EQ(Pixel(5, 0), 100);  // a line shows orange as palette index 100
}

TEST_F(SetTest, BackgroundKeepsTheDrawingColour) {
  Run("set color 'red'");
  Run("set background 'lightblue'");
  EXPECT_EQ(rt.drawing.BackgroundValue, 9);
  // CurrentColour follows the last colour set, even a background, while the pen colour in gfx
  // stays red.
  EXPECT_EQ(rt.drawing.CurrentColour, 9);
  EXPECT_EQ(rt.gfx.Colour(), 4);
}

TEST_F(SetTest, UnknownAndSoundKeysChangeNoGraphics) {
  // Taken before the loop, so the test assumes no particular starting text colour.
  const int16_t textColour = rt.gfx.TextColour();
  for (const char* line : {"set colour 'red'", "set tempo 5", "set", "set mono"}) {
    Run(line);
    EXPECT_EQ(rt.drawing.FontColour, 0) << line;
    EXPECT_EQ(rt.drawing.ScaleX, 1) << line;
    EXPECT_EQ(rt.gfx.TextColour(), textColour) << line;
  }
}

}  // namespace
}  // namespace sirvane::testing
