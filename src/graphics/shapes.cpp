/*
 * Runs the shape commands: each reads its arguments in script order into the shared argument and
 * drawing cells, then draws from those cells through the graphics library. Fill 0 means an
 * outline; other fills need their mask set before the drawing call, because the library keeps mask
 * and colour as state between calls. Corner sums go through Wrap16 to stay 16-bit coordinates.
 */
#include "graphics/shapes.h"

#include "expression/point_readers.h"
#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "graphics/fill_masks.h"
#include "graphics/graphics_context.h"
#include "graphics/text_printing.h"
#include "language/arguments.h"

namespace sirvane {

namespace {

GfxControl ControlOf(int16_t fill) { return fill == 0 ? GfxControl::Outline : GfxControl::Fill; }

// The ellipse inscribed in (x - a, y - b)-(x + a, y + b): outline for fill 0, else filled.
void DrawEllipse(GraphicsContext& rt, int16_t x, int16_t y, int16_t a, int16_t b, int16_t fill) {
  if (fill != 0) SetFillMask(rt, fill);
  // Centre 100 with a = 30 spans 70 to 130.
  rt.gfx.GfxEllipse(ControlOf(fill), Wrap16(x - a), Wrap16(y - b), Wrap16(x + a), Wrap16(y + b));
}

// The arguments of "box", "roundbox" and "ellipse": colour, corner or centre, the two sizes,
// the fill.
void ReadColourBoxAndFill(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadColour(rt);
  ReadFirstPoint(rt);
  ReadRadiusPair(rt);
  rt.drawing.FillPattern = ReadFill(rt);
}

}  // namespace

void DrawBox(GraphicsContext& rt, int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t colour) {
  const int16_t x2 = Wrap16(x + width);
  const int16_t y2 = Wrap16(y + height);
  // Colours from 17 up are not passed to the library here; an outline in such a colour uses
  // whatever colour is already set.
  if (colour < 17) rt.gfx.GfxSetColour(colour);
  if (fill == 0) {
    rt.gfx.GfxRectangle(GfxControl::Outline, x, y, x2, y2);
    return;
  }
  if (colour < 100) {
    SetFillMask(rt, fill);
    rt.gfx.GfxRectangle(GfxControl::Fill, x, y, x2, y2);
    return;
  }
  // From 100 up the number is looked up as a mixed colour, and one that is not found draws
  // nothing.
  const MixedColour* mixed = FindMixedColour(colour);
  if (mixed == nullptr) return;
  // The passes cover the same rectangle, each with its own mask and colour; those of the last one
  // stay set afterwards.
  for (const FillPass& pass : mixed->passes) {
    SetFillMask(rt, pass.fill);
    rt.gfx.GfxSetColour(pass.colour);
    rt.gfx.GfxRectangle(GfxControl::Fill, x, y, x2, y2);
  }
}

void FloodFace(GraphicsContext& rt, int16_t fill, int16_t x, int16_t y, int16_t colour) {
  if (fill == 0) return;
  SetFillMask(rt, fill);
  rt.gfx.GfxFloodFill(x, y, colour);
}

void AtCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadPrintPosition(rt);
  rt.gfx.GfxMoveTo(rt.drawing.PrintX, rt.drawing.PrintY);
}

void LocateCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadInteger(rt);
  // Saved before the next ReadInteger replaces IntegerResult with the column.
  rt.script.TextRow = rt.args.IntegerResult;
  SkipSeparators(rt);
  ReadInteger(rt);
  rt.script.TextColumn = rt.args.IntegerResult;
  rt.gfx.GfxSetTextPosition(rt.script.TextRow, rt.script.TextColumn);
}

void LineCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadTwoPoints(rt);
  rt.gfx.GfxMoveTo(rt.args.FirstX, rt.args.FirstY);
  rt.gfx.GfxLineTo(rt.args.SecondX, rt.args.SecondY);
}

void BoxCommand(GraphicsContext& rt) {
  ReadColourBoxAndFill(rt);
  DrawBox(rt, rt.args.FirstX, rt.args.FirstY, rt.args.RadiusX, rt.args.RadiusY, rt.drawing.FillPattern,
          rt.drawing.CurrentColour);
}

void RoundboxCommand(GraphicsContext& rt) {
  ReadColourBoxAndFill(rt);
  const int16_t x = rt.args.FirstX, y = rt.args.FirstY;
  const int16_t w = rt.args.RadiusX, h = rt.args.RadiusY;
  const int16_t x2 = rt.args.SecondX = Wrap16(x + w);
  const int16_t y2 = rt.args.SecondY = Wrap16(y + h);
  // The corner radius is a sixth of the shorter side: 60 by 36 gives r = 6 and d = 12. A side
  // under 6 gives 0.
  const int16_t r = static_cast<int16_t>(h > w ? w / 6 : h / 6);
  // The width of the square around each corner's circle. Every arc below takes that square first,
  // then its start and end points.
  const int16_t d = Wrap16(2 * r);
  Gfx& g = rt.gfx;
  // Counter-clockwise quarters joined by the four edges, from the top-left corner round.
  g.GfxArc(x, y, Wrap16(x + d), Wrap16(y + d), Wrap16(x + r), y, x, Wrap16(y + r));
  // Each edge starts with a move, as GfxLineTo draws from the current position.
  g.GfxMoveTo(x, Wrap16(y + r));
  g.GfxLineTo(x, Wrap16(y2 - r));
  g.GfxArc(x, Wrap16(y2 - d), Wrap16(x + d), y2, x, Wrap16(y2 - r), Wrap16(x + r), y2);
  g.GfxMoveTo(Wrap16(x + r), y2);
  g.GfxLineTo(Wrap16(x2 - r), y2);
  g.GfxArc(Wrap16(x2 - d), Wrap16(y2 - d), x2, y2, Wrap16(x2 - r), y2, x2, Wrap16(y2 - r));
  g.GfxMoveTo(x2, Wrap16(y2 - r));
  g.GfxLineTo(x2, Wrap16(y + r));
  g.GfxArc(Wrap16(x2 - d), y, x2, Wrap16(y + d), x2, Wrap16(y + r), Wrap16(x2 - r), y);
  g.GfxMoveTo(Wrap16(x2 - r), y);
  g.GfxLineTo(Wrap16(x + r), y);
  // The flood starts in the middle and stops at CurrentColour, so the outline has to be closed
  // before it; a gap would let the fill run out over the screen.
  FloodFace(rt, rt.drawing.FillPattern, Wrap16(x + w / 2), Wrap16(y + h / 2), rt.drawing.CurrentColour);
}

void CircleCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadColour(rt);
  ReadFirstPoint(rt);
  ReadInteger(rt);
  // The single radius is kept here before the fill is read, and serves below as both half-axes.
  rt.args.RadiusX = rt.args.IntegerResult;
  SkipSeparators(rt);
  rt.drawing.FillPattern = ReadFill(rt);
  DrawEllipse(rt, rt.args.FirstX, rt.args.FirstY, rt.args.RadiusX, rt.args.RadiusX, rt.drawing.FillPattern);
}

void EllipseCommand(GraphicsContext& rt) {
  ReadColourBoxAndFill(rt);
  DrawEllipse(rt, rt.args.FirstX, rt.args.FirstY, rt.args.RadiusX, rt.args.RadiusY, rt.drawing.FillPattern);
}

}  // namespace sirvane
