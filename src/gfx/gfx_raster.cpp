// Lines, rectangles, ellipses, arcs and flood fill as pixels handed to a Plotter.
#include "gfx/gfx_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace sirvane::raster {

// Clipping comes before the narrowing casts, so a far-off 64-bit coordinate never reaches the plot
// function, and it is not counted either.
void Plotter::Point(int64_t x, int64_t y) {
  if (!Inside(x, y)) return;
  plot_(static_cast<int>(x), static_cast<int>(y));
  ++pixels_;
}

void Plotter::Span(int64_t y, int64_t xFrom, int64_t xTo) {
  if (y < 0 || y >= height_) return;
  const int64_t from = std::max<int64_t>(std::min(xFrom, xTo), 0);
  // A span wholly beside the screen leaves `to` below `from`: on a width of 320, 400..500 becomes
  // 400..319, which plots and counts nothing.
  const int64_t to = std::min<int64_t>(std::max(xFrom, xTo), width_ - 1);
  for (int64_t x = from; x <= to; ++x) plot_(static_cast<int>(x), static_cast<int>(y));
  if (to >= from) pixels_ += to - from + 1;
}

Box NormalisedBox(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

namespace {

// The rows of the box that are on screen.
struct RowRange {
  int64_t first, last;
};
// A box wholly above or below the screen gives last < first, so the callers' loops do not run.
RowRange VisibleRows(const Plotter& plotter, int64_t top, int64_t bottom) {
  return {std::max<int64_t>(top, 0), std::min<int64_t>(bottom, plotter.Height() - 1)};
}

bool OffScreen(const Plotter& plotter, const Box& box) {
  return box.x2 < 0 || box.y2 < 0 || box.x1 >= plotter.Width() || box.y1 >= plotter.Height();
}

}  // namespace

void Line(Plotter& plotter, int x0, int y0, int x1, int y1) {
  // Only a line whose box misses the screen is skipped; one partly on it is walked in full and
  // clipped by Point.
  if (OffScreen(plotter, NormalisedBox(x0, y0, x1, y1))) return;
  const int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  // `dy` is kept negative, so one error term serves both axes. From (0,0) to (3,1) it starts at 3
  // - 1 = 2, and the pixels are (0,0), (1,0), (2,1), (3,1).
  int64_t x = x0, y = y0, error = dx + dy;
  for (;;) {
    plotter.Point(x, y);
    if (x == x1 && y == y1) return;
    // Both tests use the error from before either step; when both hold, the move is diagonal.
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void RectangleOutline(Plotter& plotter, const Box& box) {
  plotter.Span(box.y1, box.x1, box.x2);
  if (box.y2 != box.y1) plotter.Span(box.y2, box.x1, box.x2);
  // The corners belong to the two spans, so the sides start one row in, and no pixel is plotted or
  // counted twice.
  const RowRange rows = VisibleRows(plotter, int64_t{box.y1} + 1, int64_t{box.y2} - 1);
  for (int64_t y = rows.first; y <= rows.last; ++y) {
    plotter.Point(box.x1, y);
    if (box.x2 != box.x1) plotter.Point(box.x2, y);
  }
}

void RectangleFill(Plotter& plotter, const Box& box) {
  const RowRange rows = VisibleRows(plotter, box.y1, box.y2);
  for (int64_t y = rows.first; y <= rows.last; ++y) plotter.Span(y, box.x1, box.x2);
}

namespace {

struct Span {
  int64_t from, to;
};

// The ellipse inscribed in a box, as one span of pixels per row. A box of odd width or
// height (an even number of pixels) is the ellipse of the next smaller even box with its
// middle column or row doubled, so every ellipse touches all four sides of its box.
class EllipseRows {
 public:
  // Columns 0..4 give a_ = 2 with both centres at 2; columns 0..5 give a_ = 2 with centres 2 and
  // 3, the doubled middle.
  explicit EllipseRows(const Box& box)
      : box_(box),
        a_((int64_t{box.x2} - box.x1) / 2),
        b_((int64_t{box.y2} - box.y1) / 2),
        centreLeft_(box.x1 + a_),
        centreRight_(box.x2 - a_),
        centreTop_(box.y1 + b_),
        centreBottom_(box.y2 - b_) {}

  std::optional<Span> Row(int64_t y) const {
    if (y < box_.y1 || y > box_.y2) return std::nullopt;
    const int64_t dy = y <= centreTop_ ? centreTop_ - y : y - centreBottom_;
    const int64_t half = HalfWidth(dy);
    return Span{centreLeft_ - half, centreRight_ + half};
  }

  // The outline pixels of row y: those of the row's span with a 4-neighbour outside the ellipse.
  template <typename SegmentFn>
  void OutlineSegments(int64_t y, SegmentFn segment) const {
    const std::optional<Span> row = Row(y), above = Row(y - 1), below = Row(y + 1);
    if (!row) return;
    if (!above || !below) return segment(row->from, row->to);
    // A pixel is on the left outline while the row above or below has not started yet. Row 0..9
    // with 3..6 above and 0..9 below gives the segments 0..2 and 7..9.
    const int64_t leftEnd = std::max(row->from, std::max(above->from, below->from) - 1);
    const int64_t rightStart = std::min(row->to, std::min(above->to, below->to) + 1);
    // Segments that touch or overlap are handed over as one, so no pixel is passed twice.
    if (leftEnd + 1 >= rightStart) return segment(row->from, row->to);
    segment(row->from, leftEnd);
    segment(rightStart, row->to);
  }

 private:
  // Pixel centres inside the ellipse of semi-axes a + 1/2 and b + 1/2: the largest k <= a
  // with 4k²(2b+1)² + 4dy²(2a+1)² <= (2a+1)²(2b+1)², exact in 128 bits.
  int64_t HalfWidth(int64_t dy) const {
    // For a box 65535 pixels wide and high the products come close to 2^64, too large for int64_t.
    const __int128 width = 2 * a_ + 1, height = 2 * b_ + 1;
    const auto fits = [&](int64_t k) {
      return 4 * __int128{k} * k * height * height + 4 * __int128{dy} * dy * width * width <=
             width * width * height * height;
    };
    const double ratio = static_cast<double>(dy) / (static_cast<double>(b_) + 0.5);
    // Floating point only supplies a first guess; the loops below settle it with the exact test.
    // With a_ = b_ = 2 and dy = 2 the guess is 1, and it stays: 500 <= 625, but k = 2 gives 800.
    int64_t k = static_cast<int64_t>((static_cast<double>(a_) + 0.5) * std::sqrt(std::max(0.0, 1.0 - ratio * ratio)));
    k = std::clamp<int64_t>(k, 0, a_);
    while (k < a_ && fits(k + 1)) ++k;
    while (k > 0 && !fits(k)) --k;
    return k;
  }

  Box box_;
  int64_t a_, b_;
  int64_t centreLeft_, centreRight_, centreTop_, centreBottom_;
};

// Direction of a point seen from the box centre, counter-clockwise on screen from
// 3 o'clock, in [0, 2 pi).
double ScreenAngle(const Box& box, int64_t x, int64_t y) {
  // Coordinates are doubled so that a centre between two pixels stays a whole number.
  const double dx = static_cast<double>(2 * x - (int64_t{box.x1} + box.x2));
  const double up = static_cast<double>((int64_t{box.y1} + box.y2) - 2 * y);
  return std::atan2(up, dx);
}

// Brings an angle difference into [0, 2 pi). Adding a full turn to a tiny negative remainder can
// round to the full turn itself, which is returned as 0.
double Turn(double angle) {
  constexpr double kFull = 2 * std::numbers::pi;
  double turned = std::fmod(angle, kFull);
  if (turned < 0) turned += kFull;
  return turned >= kFull ? 0.0 : turned;
}

}  // namespace

void EllipseOutline(Plotter& plotter, const Box& box) {
  const EllipseRows ellipse(box);
  const RowRange rows = VisibleRows(plotter, box.y1, box.y2);
  for (int64_t y = rows.first; y <= rows.last; ++y) {
    ellipse.OutlineSegments(y, [&](int64_t from, int64_t to) { plotter.Span(y, from, to); });
  }
}

void EllipseFill(Plotter& plotter, const Box& box) {
  const EllipseRows ellipse(box);
  const RowRange rows = VisibleRows(plotter, box.y1, box.y2);
  for (int64_t y = rows.first; y <= rows.last; ++y) {
    // The visible rows lie within the box, so Row has a span for each of them.
    const Span row = *ellipse.Row(y);
    plotter.Span(y, row.from, row.to);
  }
}

void Arc(Plotter& plotter, const Box& box, int sx, int sy, int ex, int ey) {
  const double start = ScreenAngle(box, sx, sy);
  // Angles are measured from the start ray: from 90 to 0 degrees the sweep is 270, so a pixel at
  // 180 (90 on) is plotted and one at 45 (315 on) is not.
  const double sweep = Turn(ScreenAngle(box, ex, ey) - start);
  const EllipseRows ellipse(box);
  const RowRange rows = VisibleRows(plotter, box.y1, box.y2);
  for (int64_t y = rows.first; y <= rows.last; ++y) {
    ellipse.OutlineSegments(y, [&](int64_t from, int64_t to) {
      const int64_t first = std::max<int64_t>(from, 0), last = std::min<int64_t>(to, plotter.Width() - 1);
      for (int64_t x = first; x <= last; ++x) {
        if (sweep == 0.0 || Turn(ScreenAngle(box, x, y) - start) <= sweep) plotter.Point(x, y);
      }
    });
  }
}

void FloodFill(Plotter& plotter, const ColourAt& colourAt, int x, int y, uint8_t boundary) {
  const int width = plotter.Width(), height = plotter.Height();
  if (!plotter.Inside(x, y)) return;
  std::vector<bool> visited(static_cast<size_t>(width) * height);
  const auto open = [&](int px, int py) {
    return !visited[static_cast<size_t>(py) * width + px] && colourAt(px, py) != boundary;
  };
  struct Run {
    int y, from, to;
  };
  // Runs are collected first and plotted at the end, because plotting may change the colours that
  // `colourAt` reads while the region is still being searched.
  std::vector<Run> runs;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [seedX, seedY] = seeds.back();
    seeds.pop_back();
    // A run found from another seed may have covered this pixel since it was pushed.
    if (!open(seedX, seedY)) continue;
    int from = seedX, to = seedX;
    while (from > 0 && open(from - 1, seedY)) --from;
    while (to < width - 1 && open(to + 1, seedY)) ++to;
    for (int px = from; px <= to; ++px) visited[static_cast<size_t>(seedY) * width + px] = true;
    runs.push_back({seedY, from, to});
    for (const int ny : {seedY - 1, seedY + 1}) {
      if (ny < 0 || ny >= height) continue;
      for (int px = from; px <= to; ++px) {
        // One seed per open stretch is enough, since its run is widened both ways when popped.
        // Under a run 2..8, open pixels 0..4 and 6..9 give seeds at 2 and 6.
        if (open(px, ny) && (px == from || !open(px - 1, ny))) seeds.emplace_back(px, ny);
      }
    }
  }
  for (const Run& run : runs) plotter.Span(run.y, run.from, run.to);
}

}  // namespace sirvane::raster
