// The drawing primitives on tiny pictures: shapes, arcs, flood fill and clipping.
#include "gfx/gfx_raster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sirvane::raster {
namespace {

// A small picture of '.' and '#', drawn through a Plotter.
struct Picture {
  Picture(int width, int height) : rows(height, std::string(width, '.')) {}
  explicit Picture(std::vector<std::string> r) : rows(std::move(r)) {}

  int Width() const { return static_cast<int>(rows[0].size()); }
  int Height() const { return static_cast<int>(rows.size()); }
  Plotter Pen(char ink = '#') {
    return Plotter(Width(), Height(), [this, ink](int x, int y) { rows[y][x] = ink; });
  }
  std::string Text() const {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
  }
  std::vector<std::string> rows;
};

using Shape = std::function<void(Plotter&)>;

Picture Draw(int width, int height, const Shape& shape) {
  Picture picture(width, height);
  Plotter pen = picture.Pen();
  shape(pen);
  return picture;
}

struct PictureCase {
  const char* name;
  Shape shape;
  std::vector<std::string> expected;
};

TEST(GfxRaster, ShapesDrawTheirPixels) {
  const std::vector<PictureCase> cases = {
      {"shallow line, both ends", [](Plotter& p) { Line(p, 0, 0, 4, 2); }, {"#....", ".##..", "...##"}},
      {"steep line backwards", [](Plotter& p) { Line(p, 1, 2, 0, 0); }, {"#.", "#.", ".#"}},
      {"rectangle outline",
       [](Plotter& p) { RectangleOutline(p, NormalisedBox(3, 2, 0, 0)); },
       {"####", "#..#", "####"}},
      {"circle outline",
       [](Plotter& p) {
         EllipseOutline(p, {0, 0, 4, 4});
       },
       {".###.", "#...#", "#...#", "#...#", ".###."}},
      {"filled circle covers its outline",
       [](Plotter& p) {
         EllipseFill(p, {0, 0, 4, 4});
       },
       {".###.", "#####", "#####", "#####", ".###."}},
      {"flat ellipse of an even height still reaches the box sides",
       [](Plotter& p) {
         EllipseOutline(p, {0, 0, 7, 1});
       },
       {"########", "########"}},
      {"ellipse of even width doubles its middle column",
       [](Plotter& p) {
         EllipseOutline(p, {0, 0, 5, 4});
       },
       {".####.", "#....#", "#....#", "#....#", ".####."}},
  };
  for (const PictureCase& c : cases) {
    const Picture picture = Draw(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()), c.shape);
    EXPECT_EQ(picture.Text(), Picture(c.expected).Text()) << c.name;
  }
}

TEST(GfxRaster, LargeEllipseOutlineIsClosedAndInsideItsFill) {
  const Box box{2, 3, 57, 30};
  const Picture outline = Draw(60, 34, [&](Plotter& p) { EllipseOutline(p, box); });
  const Picture fill = Draw(60, 34, [&](Plotter& p) { EllipseFill(p, box); });
  // The outline touches every side of the box, lies within the fill, and closes it: a
  // 4-connected walk from the centre inside the outline never reaches the box edge.
  EXPECT_NE(outline.rows[box.y1].find('#'), std::string::npos);
  EXPECT_NE(outline.rows[box.y2].find('#'), std::string::npos);
  EXPECT_EQ(outline.rows[16][box.x1], '#');
  EXPECT_EQ(outline.rows[16][box.x2], '#');
  Picture inside = outline;
  Plotter pen = inside.Pen('o');
  FloodFill(
      pen, [&](int x, int y) { return static_cast<uint8_t>(outline.rows[y][x]); }, 30, 16, '#');
  for (int y = 0; y < 34; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (outline.rows[y][x] == '#' || inside.rows[y][x] == 'o') {
        EXPECT_EQ(fill.rows[y][x], '#') << x << "," << y;
      }
    }
  }
}

// Arcs on the circle of the box (0,0)-(20,20): start and end rays, the points the arc must
// reach, and the points it must not.
TEST(GfxRaster, ArcsRunCounterClockwiseOnScreen) {
  struct ArcCase {
    const char* name;
    int sx, sy, ex, ey;
    std::vector<std::pair<int, int>> drawn, notDrawn;
  };
  const std::vector<ArcCase> cases = {
      {"3 o'clock to 12 o'clock is the top-right quarter",
       20,
       10,
       10,
       0,
       {{20, 10}, {10, 0}, {17, 3}},
       {{3, 3}, {3, 17}, {17, 17}, {0, 10}, {10, 20}}},
      {"12 o'clock to 3 o'clock goes the long way round",
       10,
       0,
       20,
       10,
       {{0, 10}, {10, 20}, {3, 3}, {17, 17}},
       {{17, 3}}},
      {"top to left is the top-left quarter", 10, 0, 0, 10, {{10, 0}, {0, 10}, {3, 3}}, {{17, 3}, {3, 17}}},
      {"rays through points far outside the box", 1000, 10, 10, -1000, {{17, 3}}, {{3, 3}}},
      {"equal rays draw the whole circle", 20, 10, 20, 10, {{3, 3}, {17, 3}, {3, 17}, {17, 17}}, {}},
  };
  for (const ArcCase& c : cases) {
    const Picture picture = Draw(21, 21, [&](Plotter& p) { Arc(p, {0, 0, 20, 20}, c.sx, c.sy, c.ex, c.ey); });
    const Picture circle = Draw(21, 21, [](Plotter& p) { EllipseOutline(p, {0, 0, 20, 20}); });
    const auto onArc = [&](std::pair<int, int> point) {
      // The nearest outline pixel to the point, along the ray from the centre.
      for (int step = 0; step <= 10; ++step) {
        const int x = point.first + (10 - point.first) * step / 10, y = point.second + (10 - point.second) * step / 10;
        if (circle.rows[y][x] == '#') return picture.rows[y][x] == '#';
      }
      return false;
    };
    for (const auto& [x, y] : c.drawn) EXPECT_TRUE(onArc({x, y})) << c.name << " at " << x << "," << y;
    for (const auto& [x, y] : c.notDrawn) EXPECT_FALSE(onArc({x, y})) << c.name << " at " << x << "," << y;
  }
}

TEST(GfxRaster, FloodFillThroughASparseMaskEndsAndStaysInside) {
  // A closed outline in colour '#', filled with '#' itself through a checkerboard: the
  // painted pixels take the boundary colour, and the fill still reaches the whole region.
  Picture picture({
      "..........",
      ".#######..",
      ".#.....#..",
      ".#..#..#..",
      ".#.....#..",
      ".#######..",
      "..........",
  });
  const Picture before = picture;
  const FillMask checkerboard{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  Plotter pen(picture.Width(), picture.Height(), [&](int x, int y) {
    if (MaskPaints(checkerboard, x, y)) picture.rows[y][x] = '#';
  });
  FloodFill(
      pen, [&](int x, int y) { return static_cast<uint8_t>(before.rows[y][x]); }, 2, 2, '#');
  EXPECT_EQ(picture.Text(), Picture({
                                        "..........",
                                        ".#######..",
                                        ".#.#.#.#..",
                                        ".##.#.##..",
                                        ".#.#.#.#..",
                                        ".#######..",
                                        "..........",
                                    })
                                .Text());
  EXPECT_EQ(pen.Pixels(), 14);  // every pixel of the region is visited once
}

TEST(GfxRaster, FloodFillStartingOnTheBoundaryOrOffScreenDoesNothing) {
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {-1, 0}, {0, 40}, {-32768, 32767}}) {
    Picture picture({"...", ".#.", "..."});
    Plotter pen = picture.Pen('o');
    FloodFill(
        pen, [&](int px, int py) { return static_cast<uint8_t>(picture.rows[py][px]); }, x, y, '#');
    EXPECT_EQ(pen.Pixels(), 0) << x << "," << y;
  }
}

// Every shape drawn on a 20x16 screen is the window of the same shape drawn on a large
// picture: boxes crossing each edge, covering the screen, and far off it.
TEST(GfxRaster, ShapesAreClippedAtEveryEdge) {
  constexpr int kOffset = 40, kWidth = 20, kHeight = 16;
  const std::vector<Box> boxes = {
      {-6, 3, 8, 12}, {12, 2, 27, 9}, {4, -7, 15, 5}, {3, 10, 14, 22}, {-5, -5, 25, 21}, {-30, -30, -2, -2},
  };
  const std::vector<std::pair<const char*, std::function<void(Plotter&, const Box&)>>> shapes = {
      {"line", [](Plotter& p, const Box& b) { Line(p, b.x1, b.y2, b.x2, b.y1); }},
      {"rectangle outline", [](Plotter& p, const Box& b) { RectangleOutline(p, b); }},
      {"rectangle fill", [](Plotter& p, const Box& b) { RectangleFill(p, b); }},
      {"ellipse outline", [](Plotter& p, const Box& b) { EllipseOutline(p, b); }},
      {"ellipse fill", [](Plotter& p, const Box& b) { EllipseFill(p, b); }},
      {"arc", [](Plotter& p, const Box& b) { Arc(p, b, b.x2, b.y1, b.x1, b.y2); }},
  };
  for (const auto& entry : shapes) {
    const char* name = entry.first;
    const auto& shape = entry.second;  // a named reference: lambdas may not capture a structured binding
    for (const Box& box : boxes) {
      const Picture screen = Draw(kWidth, kHeight, [&](Plotter& p) { shape(p, box); });
      const Box shifted{box.x1 + kOffset, box.y1 + kOffset, box.x2 + kOffset, box.y2 + kOffset};
      const Picture large = Draw(100, 100, [&](Plotter& p) { shape(p, shifted); });
      for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(screen.rows[y], large.rows[y + kOffset].substr(kOffset, kWidth))
            << name << " box " << box.x1 << "," << box.y1 << " row " << y;
      }
    }
  }
}

// Coordinates at the ends of the 16-bit range draw only what is on screen, and quickly:
// the work is bounded by the visible rows, not by the size of the shape.
TEST(GfxRaster, ExtremeCoordinatesDrawOnlyTheVisiblePart) {
  const Box huge{-32768, -32768, 32767, 32767};
  const Box farAway{-32768, -32768, -30000, -30000};
  const std::vector<std::pair<const char*, Shape>> shapes = {
      {"line across", [](Plotter& p) { Line(p, -32768, -32768, 32767, 32767); }},
      {"line far away", [](Plotter& p) { Line(p, -32768, 32767, -32000, 32767); }},
      {"huge ellipse", [&](Plotter& p) { EllipseOutline(p, huge); }},
      {"huge filled ellipse", [&](Plotter& p) { EllipseFill(p, huge); }},
      {"huge arc", [&](Plotter& p) { Arc(p, huge, 32767, 0, 0, -32768); }},
      {"huge filled rectangle", [&](Plotter& p) { RectangleFill(p, huge); }},
      {"far filled ellipse", [&](Plotter& p) { EllipseFill(p, farAway); }},
  };
  for (const auto& [name, shape] : shapes) {
    Picture picture(32, 20);
    Plotter pen = picture.Pen();
    shape(pen);
    EXPECT_LE(pen.Pixels(), 32 * 20) << name;
  }
  // The diagonal line crosses the screen on its diagonal; the huge filled ellipse covers it.
  EXPECT_EQ(Draw(3, 3, [](Plotter& p) { Line(p, -32768, -32768, 32767, 32767); }).Text(), "#..\n.#.\n..#\n");
  EXPECT_EQ(Draw(3, 2, [&](Plotter& p) { EllipseFill(p, huge); }).Text(), "###\n###\n");
}

TEST(GfxRaster, MaskIsAlignedToScreenCoordinates) {
  const FillMask mask{0x80, 0x01, 0, 0, 0, 0, 0, 0xFF};
  EXPECT_TRUE(MaskPaints(mask, 0, 0));
  EXPECT_TRUE(MaskPaints(mask, 8, 16));
  EXPECT_FALSE(MaskPaints(mask, 1, 0));
  EXPECT_TRUE(MaskPaints(mask, 7, 1));
  EXPECT_TRUE(MaskPaints(mask, 15, 9));
  EXPECT_FALSE(MaskPaints(mask, 0, 1));
  EXPECT_TRUE(MaskPaints(mask, 3, 7));
}

}  // namespace
}  // namespace sirvane::raster
