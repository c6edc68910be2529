#include "graphics/spray.h"

#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

TEST(SprayRandom, IsTheSeededLinearCongruentialSequence) {
  SprayRandom one(1);
  for (int16_t expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(one.Next(), expected);
  SprayRandom negative(-1);  // seeded as 65535
  SprayRandom same(static_cast<int16_t>(65535));
  EXPECT_EQ(negative.Next(), same.Next());
}

using SprayTest = GraphicsTest;

TEST_F(SprayTest, TheSameLineDrawsTheSamePictureAndStaysInItsArea) {
  const std::string line = "spray 'big balls' 'red' 40,30,100,60,25,1";
  Run(line);
  const std::vector<uint8_t> first = Screen();
  EXPECT_GT(CountOther(0, 0, 319, 199, kUntouched), 100);
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), CountOther(40 - 31, 0, 140 + 31, 90 + 31, kUntouched));
  Fill(kUntouched);
  Run("spray 'dots' 'blue' 0,0,300,150,7,0");  // another spray in between reseeds
  Fill(kUntouched);
  Run(line);
  EXPECT_EQ(Screen(), first);
  EXPECT_LE(rt.args.SecondX, 100);
  EXPECT_LE(rt.args.SecondY, 60);
  EXPECT_LE(rt.args.PairA, 31);
}

TEST_F(SprayTest, DotsLieInsideTheAreaAndACountOfZeroDrawsNothing) {
  Run("spray 'dots' 'white' 100,50,20,10,300,0");
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), CountOther(100, 50, 120, 60, kUntouched));
  EXPECT_GT(CountOther(100, 50, 120, 60, kUntouched), 50);
  Fill(kUntouched);
  Run("spray 'dots' 'white' 100,50,20,10,0,0");
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0);
}

TEST_F(SprayTest, TheWidthBoundsTheFigureSize) {
  Run("spray 'circles' 'white' 100,100,3,50,40,0");
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), CountOther(97, 97, 106, 153, kUntouched));
}

TEST_F(SprayTest, AnUnknownPatternDrawsNothing) {
  Run("spray 'stars' 'white' 100,100,30,30,40,1");
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0);
  EXPECT_LE(rt.args.SecondX, 30);  // the points are still generated
}

TEST_F(SprayTest, BoxesInAMixedColourShowBothColours) {
  Run("spray 'big boxs' 'orange' 50,50,150,80,30,3");
  constexpr int kScreenPixels = 320 * 200;
  EXPECT_LT(CountOther(0, 0, 319, 199, 14), kScreenPixels);  // some yellow
  EXPECT_LT(CountOther(0, 0, 319, 199, 4), kScreenPixels);   // and some red
}

TEST_F(SprayTest, BallsWithFillZeroPaintThroughTheEmptyMask) {
  Run("spray 'balls' 'white' 50,50,100,50,40,0");
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0);
}

// A fill number out of range draws outlines, with a warning, for balls as for every shape.
TEST_F(SprayTest, BallsWithAFillOutOfRangeAreOutlines) {
  for (const char* fill : {"24", "255"}) {
    Fill(kUntouched);
    err.str("");
    Run(std::string("spray 'big balls' 'white' 50,50,100,50,40,") + fill);
    const int outlined = CountOther(0, 0, 319, 199, kUntouched);
    EXPECT_GT(outlined, 100) << fill;
    EXPECT_NE(err.str().find("is outside 0 to 23"), std::string::npos) << fill;
    Fill(kUntouched);
    Run("spray 'big balls' 'white' 50,50,100,50,40,1");
    EXPECT_LT(outlined, CountOther(0, 0, 319, 199, kUntouched)) << "outlines, not solid balls";
  }
}

// A height below 0 can only come from a 16-bit wrap: 40000 reads as -25536. Without the
// clamp the redrawing loop would never end.
TEST_F(SprayTest, ANegativeHeightIsTakenAsZeroWithAWarning) {
  Run("spray 'dots' 'white' 10,20,30,40000,3,0");
  EXPECT_NE(err.str().find("sirvane: spray height -25536"), std::string::npos);
  EXPECT_GT(CountOther(10, 20, 40, 20, kUntouched), 0);
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), CountOther(10, 20, 40, 20, kUntouched));
}

// A size of 0 leaves one value in thousands of draws acceptable: that search costs show time,
// which wider areas never pay (their searches are short), and draws the same picture.
TEST_F(SprayTest, AZeroSizeChargesItsSearchAndWiderAreasStayFree) {
  struct Case {
    const char* line;
    double atLeastSeconds, atMostSeconds;
  };
  for (const Case& c : {Case{"spray 'dots' 'white' 100,50,0,0,20,0", 20 * 8192 * 5e-6 / 4, 1e9},
                        Case{"spray 'stars' 'white' 100,50,0,30,20,0", 20 * 8192 * 5e-6 / 4, 1e9},
                        Case{"spray 'dots' 'white' 100,50,30,30,20,0", 0, 20 * 2 * 5e-6}}) {
    Fill(kUntouched);
    const ShowTime before = rt.machine.Now();
    Run(c.line);
    const double spent = ToSeconds(rt.machine.Now() - before);
    EXPECT_GE(spent, c.atLeastSeconds) << c.line;
    EXPECT_LE(spent, c.atMostSeconds) << c.line;
  }
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), CountOther(100, 50, 130, 80, kUntouched));
  Fill(kUntouched);
  Run("spray 'dots' 'white' 100,50,0,0,20,0");
  EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 1);
  EXPECT_NE(Screen()[50 * 320 + 100], kUntouched);
}

}  // namespace
}  // namespace sirvane::testing
