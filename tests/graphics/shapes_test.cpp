/*
 * Checks the shape commands by running their script lines through the fixture and reading the
 * picture back pixel by pixel. State in rt, such as the colour and the scales, carries over from
 * one Run to the next, and some tests rely on it; Fill(kUntouched) gives the next picture a fresh
 * ground. CountOther counts the pixels of a rectangle, both corners included, that differ from a
 * colour, so 0 means the whole area has it.
 */
#include "graphics/shapes.h"

#include "graphics/draw_object.h"
#include "graphics/drawing_state.h"
#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

using ShapesTest = GraphicsTest;

TEST_F(ShapesTest, BoxFillZeroIsAnOutlineAndFillOneIsSolid) {
  Run("box 'red' 10,10,20,10,0");
  EXPECT_EQ(CountOther(10, 10, 30, 10, 4), 0);  // top edge
  EXPECT_EQ(CountOther(10, 20, 30, 20, 4), 0);  // bottom edge
  EXPECT_EQ(CountOther(11, 11, 29, 19, kUntouched), 0);
  Run("box 'blue' 50,50,20,10,1");
  EXPECT_EQ(CountOther(50, 50, 70, 60, 1), 0);
  EXPECT_EQ(Pixel(71, 55), kUntouched);
}

TEST_F(ShapesTest, MixedColourOutlineIsOnePaletteIndex) {
  Run("box 'orange' 10,10,20,10,0");
  EXPECT_EQ(CountOther(10, 10, 30, 10, 100), 0);
  EXPECT_EQ(Pixel(20, 15), kUntouched);
}

TEST_F(ShapesTest, MixedColourFillInterleavesTwoColoursWhateverTheFill) {
  Run("box 'orange' 10,10,20,10,5");
  const std::vector<uint8_t> withFive = Screen();
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 30; ++x) ASSERT_TRUE(Pixel(x, y) == 14 || Pixel(x, y) == 4) << x << "," << y;
  // Neighbours differing both across and down rule out plain stripes at this corner.
  EXPECT_NE(Pixel(10, 10), Pixel(11, 10));
  EXPECT_NE(Pixel(10, 10), Pixel(10, 11));
  Fill(kUntouched);
  Run("box 'orange' 10,10,20,10,9");
  EXPECT_EQ(Screen(), withFive);
  Fill(kUntouched);
  Run("box 'green0' 10,10,20,10,1");  // first pass black through the solid mask, then green
  // The area has 21 x 11 = 231 pixels. A pixel that is 0 or 2 is counted by exactly one of the two
  // calls and a pixel of a third colour by both, so the sum is 231 only if no third colour shows.
  EXPECT_EQ(CountOther(10, 10, 30, 20, 0) + CountOther(10, 10, 30, 20, 2), (21 * 11));
}

TEST_F(ShapesTest, FillOutsideTheTableIsWarnedAndDrawnAsAnOutline) {
  for (const char* line : {"box 'red' 10,10,20,10,24", "box 'red' 10,10,20,10,1000"}) {
    Fill(kUntouched);
    // Clears the earlier warning, so each line has to produce its own.
    err.str("");
    Run(line);
    EXPECT_EQ(Pixel(10, 10), 4) << line;
    EXPECT_EQ(Pixel(20, 15), kUntouched) << line;
    EXPECT_NE(err.str().find("sirvane: fill number"), std::string::npos) << line;
  }
}

TEST_F(ShapesTest, RoundboxCornerRadiusIsASixthOfTheShorterSide) {
  struct Case {
    int w, h, r;
  };
  // The division drops the remainder: 30 / 6 = 5, while 5 / 6 = 0 leaves square corners. Swapping
  // the sides shows that the shorter one counts.
  for (const Case c : {Case{100, 30, 5}, Case{30, 100, 5}, Case{5, 40, 0}, Case{40, 5, 0}}) {
    Fill(kUntouched);
    Run("roundbox 'white' 20,20," + std::to_string(c.w) + "," + std::to_string(c.h) + ",0");
    EXPECT_EQ(rt.args.SecondX, 20 + c.w);
    EXPECT_EQ(rt.args.SecondY, 20 + c.h);
    EXPECT_EQ(Pixel(20, 20 + c.r), 7) << c.w << "x" << c.h;  // the left edge starts r below the top
    EXPECT_EQ(Pixel(20 + c.r, 20), 7) << c.w << "x" << c.h;
    EXPECT_EQ(Pixel(20, 20) == 7, c.r == 0) << c.w << "x" << c.h;  // a square corner only for r = 0
  }
}

TEST_F(ShapesTest, RoundboxFillFloodsFromTheCentre) {
  Run("roundbox 'green' 20,20,60,30,1");
  EXPECT_EQ(Pixel(50, 35), 2);
  EXPECT_EQ(Pixel(21, 21), kUntouched);  // outside the rounded corner
}

TEST_F(ShapesTest, CircleAndEllipseOutlineOrFilled) {
  Run("circle 'red' 100,100,10,0");
  EXPECT_EQ(Pixel(110, 100), 4);
  EXPECT_EQ(Pixel(100, 100), kUntouched);
  Run("ellipse 'blue' 200,100,20,5,1");
  EXPECT_EQ(Pixel(200, 100), 1);
  EXPECT_EQ(Pixel(219, 100), 1);
  EXPECT_EQ(Pixel(200, 106), kUntouched);
  EXPECT_EQ(rt.args.RadiusX, 20);
}

TEST_F(ShapesTest, LineUsesTheColourLeftByAnEarlierCommand) {
  // Sets the colour only: radius 2 at y 10 stays clear of the line at y 50.
  Run("circle 'cyan' 300,10,2,0");
  Run("line 0,50,100,50");
  EXPECT_EQ(CountOther(0, 50, 100, 50, 3), 0);
}

TEST_F(ShapesTest, PositionsAndTextCells) {
  Run("@ 12, 34");
  EXPECT_EQ(rt.drawing.PrintX, 12);
  EXPECT_EQ(rt.drawing.PrintY, 34);
  Run("locate 5 7");
  EXPECT_EQ(rt.script.TextRow, 5);
  EXPECT_EQ(rt.script.TextColumn, 7);
  EXPECT_EQ(rt.gfx.TextRow(), 5);
  EXPECT_EQ(rt.gfx.TextColumn(), 7);
}

TEST_F(ShapesTest, AcceptedCommandsReadNothing) {
  for (const char* line : {"saybox 1,2,3", "triangle 'red'", "cylinder", "roundbar x", "flashing 3", "prints 'x'"}) {
    Run(line);
    // The cursor rests right after the command word, so even well-formed arguments stay unread.
    EXPECT_EQ(rt.args.ArgumentCursor, static_cast<int32_t>(rt.script.CommandWord.size())) << line;
  }
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0);
}

TEST_F(ShapesTest, Box3dEdgesAreBlackOnlyOverThreeSolidFaces) {
  Run("box3d 'red' 'green' 'blue' 50,50,40,30,20,45,1,1,1");
  EXPECT_EQ(Pixel(70, 50), 0);  // top edge of the front
  EXPECT_EQ(Pixel(60, 60), 4);  // inside the front
  EXPECT_EQ(rt.drawing.TopFaceFill, 1);
  EXPECT_TRUE(rt.machine.InterruptsEnabled());
  Fill(kUntouched);
  // Only the third fill changes, from 1 to 2, and that alone turns the front's top edge from black
  // to 1.
  Run("box3d 'red' 'green' 'blue' 50,50,40,30,20,45,1,1,2");
  EXPECT_EQ(Pixel(70, 50), 1);
  EXPECT_EQ(rt.drawing.CurrentColour, 1);
}

TEST_F(ShapesTest, Box3dAtAngleZeroHasFlatFaces) {
  Run("box3d 'red' 'green' 'blue' 50,50,40,30,20,0,0,0,0");
  // With no slant the depth adds straight to the width: 50 + 40 + 20 = 110.
  EXPECT_EQ(Pixel(110, 50), 1);  // the back corner lies on the front's top row
  EXPECT_EQ(Pixel(110, 80), 1);
  EXPECT_EQ(CountOther(50, 0, 319, 49, kUntouched), 0);
}

TEST_F(ShapesTest, DrawFindsNoObjectAndSetsItsPrefixes) {
  Run("draw 'button' 'red' 10,10,1");
  EXPECT_EQ(rt.script.LineError, 1);
  EXPECT_EQ(rt.drawing.ScaleX, 1);
  // Put there so that the 3 read below must come from the 3x prefix, which sets both scales.
  rt.drawing.ScaleY = 7;
  Run("draw 3x 'button' 'red' 10,10,1");
  EXPECT_EQ(rt.script.LineError, 1);
  EXPECT_EQ(rt.drawing.ScaleX, 3);
  EXPECT_EQ(rt.drawing.ScaleY, 3);
  EXPECT_EQ(rt.drawing.CurrentColour, 4);
  EXPECT_EQ(rt.drawing.FillPattern, 1);
  Run("draw 12r 'undo' 'red' 10,10,1");
  EXPECT_EQ(rt.script.LineError, 1);
  EXPECT_EQ(rt.drawing.Rotation, 12);
  // Left from the 3x line: a rotation prefix does not reset the scale.
  EXPECT_EQ(rt.drawing.ScaleX, 3);
  EXPECT_EQ(FindObject("undo"), -1);
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0);
}

}  // namespace
}  // namespace sirvane::testing
