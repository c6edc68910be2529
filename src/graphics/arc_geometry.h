// The circle through three points, as the box and end rays of a library arc.
#pragma once

#include <cstdint>
#include <optional>

namespace sirvane {

struct Point16 {
  int16_t x = 0, y = 0;
};

// Arguments of GfxArc: the box of the circle, the start point, the end point.
struct ArcCall {
  int16_t x1, y1, x2, y2, sx, sy, ex, ey;
};

// Single-precision construction of the circle through p1, p2 and p3, the arc running from
// p1 to p3. Empty when the points define no circle that fits the 16-bit screen coordinates
// (points on one line, or so nearly on one that the centre or radius leaves the range).
std::optional<ArcCall> ArcThroughPoints(Point16 p1, Point16 p2, Point16 p3);

}  // namespace sirvane
