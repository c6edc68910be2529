/*
 * Reads the colours, position, sizes and fills of a slanted box into one Box3d, then paints it
 * face by face. The front rectangle comes first, then the top and the side, each outlined as a
 * closed four-sided figure before its fill. The edges are drawn last, over the fills. Along the
 * way the command also leaves its colour and two of its fills in the shared drawing cells.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "expression/point_readers.h"
#include "graphics/arc_geometry.h"
#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "graphics/fill_masks.h"
#include "graphics/graphics_context.h"
#include "graphics/shapes.h"
#include "language/arguments.h"

namespace sirvane {

namespace {

struct Box3d {
  int16_t x, y, w, h, dx, dy;
  int16_t frontColour, topColour, sideColour;
  int16_t frontFill, topFill, sideFill;
};

// A polyline through the points, drawn with the timer tick held off.
template <size_t N>
void Outline(GraphicsContext& rt, const std::array<Point16, N>& points) {
  InterruptsOff off(rt.machine);
  rt.gfx.GfxMoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < N; ++i) rt.gfx.GfxLineTo(points[i].x, points[i].y);
}

void UseColour(GraphicsContext& rt, int16_t colour) {
  rt.drawing.CurrentColour = colour;
  rt.gfx.GfxSetColour(colour);
}

void DrawBox3d(GraphicsContext& rt, const Box3d& b) {
  const int16_t right = Wrap16(b.x + b.w), bottom = Wrap16(b.y + b.h);
  const Point16 topLeft{b.x, b.y}, topRight{right, b.y}, bottomRight{right, bottom};
  // The y of the screen grows downwards, so dy is subtracted to move the back edge up.
  const Point16 backLeft{Wrap16(b.x + b.dx), Wrap16(b.y - b.dy)};
  const Point16 backRight{Wrap16(right + b.dx), Wrap16(b.y - b.dy)};
  const Point16 backBottom{Wrap16(right + b.dx), Wrap16(bottom - b.dy)};

  UseColour(rt, b.frontColour);
  if (b.frontFill != 0) SetFillMask(rt, b.frontFill);
  rt.gfx.GfxRectangle(b.frontFill == 0 ? GfxControl::Outline : GfxControl::Fill, b.x, b.y, right, bottom);

  UseColour(rt, b.topColour);
  Outline(rt, std::array{topLeft, backLeft, backRight, topRight, topLeft});
  // The point given is the middle of the top face. With x 100, y 80, w 60, dx 20 and dy 10 it is
  // (140, 75).
  FloodFace(rt, b.topFill, Wrap16(b.x + b.w / 2 + b.dx / 2), Wrap16(b.y - b.dy / 2), b.topColour);

  UseColour(rt, b.sideColour);
  Outline(rt, std::array{topRight, backRight, backBottom, bottomRight, topRight});
  // For the same box with h 40, the middle of the side face is (160 + 10, (160 + 40 - 10) / 2) =
  // (170, 95).
  FloodFace(rt, b.sideFill, Wrap16(right + b.dx / 2), Wrap16(Wrap16(2 * b.y + b.h - b.dy) / 2), b.sideColour);

  // Edges: black over three solid faces, else in the side colour.
  if (b.frontFill == 1 && b.topFill == 1 && b.sideFill == 1) rt.drawing.CurrentColour = 0;
  rt.gfx.GfxSetColour(rt.drawing.CurrentColour);
  rt.gfx.GfxRectangle(GfxControl::Outline, b.x, b.y, right, bottom);
  InterruptsOff off(rt.machine);
  rt.gfx.GfxMoveTo(topLeft.x, topLeft.y);
  for (Point16 p : {backLeft, backRight, topRight}) rt.gfx.GfxLineTo(p.x, p.y);
  // The front rectangle already drew the edge from topRight to bottomRight, so this line restarts
  // at the back corner.
  rt.gfx.GfxMoveTo(backRight.x, backRight.y);
  for (Point16 p : {backBottom, bottomRight}) rt.gfx.GfxLineTo(p.x, p.y);
}

}  // namespace

void Box3dCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  Box3d b{};
  b.frontColour = rt.drawing.CurrentColour = ReadColourName(rt);
  b.topColour = ReadColourName(rt);
  b.sideColour = ReadColourName(rt);
  ReadFirstPoint(rt);
  ReadRadiusPair(rt);
  b.x = rt.args.FirstX;
  b.y = rt.args.FirstY;
  b.w = rt.args.RadiusX;
  b.h = rt.args.RadiusY;
  const int16_t depth = ReadIntegerArgument(rt);
  const double t = ReadIntegerArgument(rt) * std::numbers::pi / 180.0;
  // The slant is cut toward zero to whole pixels: depth 20 at 45 degrees gives 14.14, so dx and dy
  // are both 14.
  b.dx = static_cast<int16_t>(std::trunc(std::cos(t) * depth));
  b.dy = static_cast<int16_t>(std::trunc(std::sin(t) * depth));
  b.frontFill = rt.drawing.FillPattern = ReadFill(rt);
  b.topFill = rt.drawing.TopFaceFill = ReadFill(rt);
  b.sideFill = ReadFill(rt);
  DrawBox3d(rt, b);
}

}  // namespace sirvane
