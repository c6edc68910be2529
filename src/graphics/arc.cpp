#include <cmath>

#include "expression/point_readers.h"
#include "graphics/arc_geometry.h"
#include "graphics/colours.h"
#include "graphics/graphics_context.h"
#include "graphics/shapes.h"
#include "language/arguments.h"

namespace sirvane {

namespace {

using Real = std::optional<float>;

// a / b, empty when b is zero or the quotient is not finite.
Real Quotient(float a, float b) {
  if (b == 0.0f) return std::nullopt;
  const float q = a / b;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

// Slope of the perpendicular to the chord (xa, ya)-(xb, yb); 0 when the x values are equal.
Real PerpendicularSlope(float xa, float ya, float xb, float yb) {
  if (xb == xa) return 0.0f;
  const Real slope = Quotient(yb - ya, xb - xa);
  if (!slope) return std::nullopt;
  return Quotient(-1.0f, *slope);
}

// The integer (a + b) / 2, truncated toward zero.
float Halfway(int16_t a, int16_t b) { return static_cast<float>((a + b) / 2); }

// Intercept of the perpendicular bisector with slope m of the chord (xa, ya)-(xb, yb).
float Intercept(float xa, int16_t ya, float xb, int16_t yb, float m) { return Halfway(ya, yb) - (xa + xb) * 0.5f * m; }

struct Centre {
  float x, y;
};

std::optional<Centre> CentreOf(float X1, float X2, float X3, Point16 p1, Point16 p2, Point16 p3) {
  const float y1 = p1.y, y2 = p2.y, y3 = p3.y;
  if (p2.y == p1.y) {  // P1P2 horizontal: the centre lies halfway between them in x
    const Real m2 = PerpendicularSlope(X2, y2, X3, y3);
    if (!m2) return std::nullopt;
    const float cx = (X1 + X2) * 0.5f;
    return Centre{cx, Intercept(X2, p2.y, X3, p3.y, *m2) + *m2 * cx};
  }
  const Real m1 = PerpendicularSlope(X1, y1, X2, y2);
  if (!m1) return std::nullopt;
  const float k1 = Intercept(X1, p1.y, X2, p2.y, *m1);
  if (p3.y == p2.y) {  // P2P3 horizontal
    const float cx = (X2 + X3) * 0.5f;
    return Centre{cx, k1 + *m1 * cx};
  }
  const Real m2 = PerpendicularSlope(X2, y2, X3, y3);
  if (!m2) return std::nullopt;
  const float k2 = Intercept(X2, p2.y, X3, p3.y, *m2);
  const Real cx = Quotient(k2 - k1, *m1 - *m2);
  if (!cx) return std::nullopt;
  return Centre{*cx, *m1 * *cx + k1};
}

// Truncation toward zero into 16 bits; empty for a value that is not finite or beyond ±32767.
std::optional<int16_t> Truncate16(float value) {
  if (!std::isfinite(value) || std::fabs(value) > 32767.0f) return std::nullopt;
  return static_cast<int16_t>(value);
}

}  // namespace

std::optional<ArcCall> ArcThroughPoints(Point16 p1, Point16 p2, Point16 p3) {
  // The x values are scaled slightly, which keeps the chords of equal x apart.
  const float X1 = 0.9999f * p1.x, X2 = 0.9999f * p2.x, X3 = 0.9999f * p3.x;
  const std::optional<Centre> c = CentreOf(X1, X2, X3, p1, p2, p3);
  if (!c) return std::nullopt;
  const float s1 = 1.0001f * X1, s3 = 1.0001f * X3;
  const float dx = s1 - c->x, dy = static_cast<float>(p1.y) - c->y;
  const float r = std::sqrt(dx * dx + dy * dy);
  const auto left = Truncate16(c->x - r), top = Truncate16(c->y - r);
  const auto right = Truncate16(c->x + r), bottom = Truncate16(c->y + r);
  const auto sx = Truncate16(s1), ex = Truncate16(s3);
  if (!left || !top || !right || !bottom || !sx || !ex) return std::nullopt;
  return ArcCall{*left, *top, *right, *bottom, *sx, p1.y, *ex, p3.y};
}

void ArcCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadColour(rt);
  ReadFirstPoint(rt);
  ReadSecondPoint(rt);
  ReadIntegerPair(rt);
  const Point16 p1{rt.args.FirstX, rt.args.FirstY};
  const Point16 p3{rt.args.PairA, rt.args.PairB};
  const std::optional<ArcCall> arc = ArcThroughPoints(p1, {rt.args.SecondX, rt.args.SecondY}, p3);
  if (!arc) {  // no circle: the straight line from the first point to the third
    rt.gfx.GfxMoveTo(p1.x, p1.y);
    rt.gfx.GfxLineTo(p3.x, p3.y);
    return;
  }
  rt.gfx.GfxArc(arc->x1, arc->y1, arc->x2, arc->y2, arc->sx, arc->sy, arc->ex, arc->ey);
}

}  // namespace sirvane
