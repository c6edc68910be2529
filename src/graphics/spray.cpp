#include "graphics/spray.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "expression/point_readers.h"
#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "graphics/fill_masks.h"
#include "graphics/graphics_context.h"
#include "graphics/shapes.h"
#include "language/arguments.h"
#include "language/keywords.h"
#include "language/script_location.h"

namespace sirvane {

namespace {

// One draw of the generator, as the PC spent it on a 32-bit multiply.
constexpr ShowTime kSprayZeroSizeDrawCost = 5 * kUnitsPerMicrosecond;

enum class Figure { Dot, Circle, Ball, Box };

struct SprayPattern {
  std::string_view name;
  Figure figure;
  int sizeShift;  // a draw shifted right by this gives the size; 0: no size
};

constexpr std::array<SprayPattern, 6> SprayPatterns = {{
    {"dots", Figure::Dot, 0},
    {"circles", Figure::Circle, 12},
    {"balls", Figure::Ball, 12},
    {"big balls", Figure::Ball, 10},
    {"boxs", Figure::Box, 12},
    {"big boxs", Figure::Box, 10},
}};

const SprayPattern* FindPattern(std::string_view name) {
  for (const SprayPattern& pattern : SprayPatterns) {
    if (EqualsIgnoringCase(name, pattern.name)) return &pattern;
  }
  return nullptr;
}

// Draws until the value, shifted right, is at most the limit (which is never negative). A
// limit of 0 takes thousands of draws for each value, which cost their show time; the
// searches of wider limits are short and stay free, as they always were.
int16_t DrawWithin(GraphicsContext& rt, SprayRandom& random, int shift, int16_t limit) {
  int16_t value;
  uint32_t draws = 0;
  do {
    value = static_cast<int16_t>(random.Next() >> shift);
    ++draws;
  } while (value > limit);
  if (limit == 0) rt.machine.Spend(static_cast<ShowTime>(draws) * kSprayZeroSizeDrawCost);
  return value;
}

// The redrawing loops end only for a limit of 0 or more.
int16_t NonNegativeSize(GraphicsContext& rt, int16_t value, const char* what) {
  if (value >= 0) return value;
  WarningAt(rt) << "spray " << what << ' ' << value << " is negative; taken as 0\n";
  return 0;
}

// `outlines`: the line's fill number was out of range, so balls are drawn as outlines like
// every other filled shape (boxes get fill 0, their outline, by themselves).
void DrawFigure(GraphicsContext& rt, const SprayPattern& pattern, int16_t px, int16_t py, int16_t r, bool outlines) {
  switch (pattern.figure) {
    case Figure::Dot: rt.gfx.GfxSetPixel(px, py); break;
    case Figure::Circle:
    case Figure::Ball:
      rt.gfx.GfxEllipse(pattern.figure == Figure::Circle || outlines ? GfxControl::Outline : GfxControl::Fill,
                        Wrap16(px - r), Wrap16(py - r), Wrap16(px + r), Wrap16(py + r));
      break;
    case Figure::Box:
      DrawBox(rt, Wrap16(px - r), Wrap16(py - r), r, r, rt.drawing.FillPattern, rt.drawing.CurrentColour);
      break;
  }
}

}  // namespace

void SprayCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  const std::string name = rt.args.ArgumentWord;
  ReadColour(rt);
  ReadFirstPoint(rt);
  ReadRadiusPair(rt);
  const int16_t count = ReadIntegerArgument(rt);
  ReadInteger(rt);
  const int16_t fill = rt.args.IntegerResult;
  rt.drawing.FillPattern = CheckedFill(rt, fill);
  const bool outlines = rt.drawing.FillPattern != fill;
  const int16_t width = NonNegativeSize(rt, rt.args.RadiusX, "width");
  const int16_t height = NonNegativeSize(rt, rt.args.RadiusY, "height");

  SetFillMask(rt, rt.drawing.FillPattern);
  SprayRandom random(count);
  const SprayPattern* pattern = FindPattern(name);
  for (int16_t i = 0; i < count; ++i) {
    rt.args.SecondX = DrawWithin(rt, random, 2, width);
    rt.args.SecondY = DrawWithin(rt, random, 3, height);
    const int16_t px = Wrap16(rt.args.FirstX + rt.args.SecondX);
    const int16_t py = Wrap16(rt.args.FirstY + rt.args.SecondY);
    rt.gfx.GfxSetColour(rt.drawing.CurrentColour);
    if (pattern == nullptr) continue;
    if (pattern->sizeShift != 0) rt.args.PairA = DrawWithin(rt, random, pattern->sizeShift, width);
    DrawFigure(rt, *pattern, px, py, rt.args.PairA, outlines);
  }
}

}  // namespace sirvane
