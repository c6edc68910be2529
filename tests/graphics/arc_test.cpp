#include "graphics/arc_geometry.h"
#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

TEST(ArcThroughPoints, FindsTheCircleThroughThreePoints) {
  struct Case {
    Point16 p1, p2, p3;
    int cx, cy, r;
  };
  const Case cases[] = {
      {{10, 50}, {50, 50}, {30, 70}, 30, 50, 20},       // y1 = y2: centre x halfway between P1 and P2
      {{100, 40}, {140, 80}, {100, 120}, 100, 80, 40},  // y3 = y2 does not hold: the general case
      {{60, 100}, {100, 60}, {140, 60}, 120, 120, 63},  // y3 = y2
  };
  for (const Case& c : cases) {
    const auto arc = ArcThroughPoints(c.p1, c.p2, c.p3);
    ASSERT_TRUE(arc.has_value()) << c.p1.x << "," << c.p1.y;
    EXPECT_NEAR((arc->x1 + arc->x2) / 2.0, c.cx, 1.0);
    EXPECT_NEAR((arc->y1 + arc->y2) / 2.0, c.cy, 1.0);
    EXPECT_NEAR((arc->x2 - arc->x1) / 2.0, c.r, 1.0);
    EXPECT_EQ(arc->sy, c.p1.y);
    EXPECT_EQ(arc->ey, c.p3.y);
    EXPECT_NEAR(arc->sx, c.p1.x, 1.0);
    EXPECT_NEAR(arc->ex, c.p3.x, 1.0);
  }
}

TEST(ArcThroughPoints, PointsThatDefineNoCircleGiveNone) {
  const std::array<std::array<Point16, 3>, 5> cases = {{
      {{{0, 0}, {10, 10}, {20, 20}}},        // on one slanted line
      {{{0, 5}, {10, 5}, {20, 5}}},          // on one row
      {{{5, 0}, {5, 10}, {5, 20}}},          // on one column
      {{{0, 100}, {300, 101}, {600, 100}}},  // so nearly on a line that the radius leaves 16 bits
      {{{7, 7}, {20, 9}, {7, 7}}},           // first and third equal: both chords are one
  }};
  for (const auto& p : cases) {
    EXPECT_FALSE(ArcThroughPoints(p[0], p[1], p[2]).has_value()) << p[1].x << "," << p[1].y;
  }
}

using ArcCommandTest = GraphicsTest;

TEST_F(ArcCommandTest, DrawsTheArcFromTheFirstPointToTheThird) {
  Run("arc 'red' 10,50,50,50,30,70");
  EXPECT_EQ(rt.args.PairA, 30);
  EXPECT_EQ(rt.args.PairB, 70);
  int drawn = 0;
  for (int y = 25; y <= 75; ++y)
    for (int x = 5; x <= 55; ++x) drawn += Pixel(x, y) == 4;
  EXPECT_GT(drawn, 20);
  EXPECT_EQ(CountOther(0, 0, 319, 25, kUntouched), 0);  // the circle stays within its radius of 20
}

TEST_F(ArcCommandTest, PointsOnOneLineDrawTheLineFromTheFirstToTheThird) {
  Run("arc 'red' 10,20,30,20,60,20");
  EXPECT_EQ(CountOther(10, 20, 60, 20, 4), 0);
  EXPECT_EQ(Pixel(61, 20), kUntouched);
  EXPECT_EQ(Pixel(9, 20), kUntouched);
}

}  // namespace
}  // namespace sirvane::testing
