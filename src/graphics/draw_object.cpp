/*
 * Reads a "draw" line: an optional scale or rotation prefix, the object name, colour, position and
 * fill. The name is looked up once the whole line has been read, so the drawing cells are changed
 * even when the lookup then fails and sets LineError.
 */
#include "graphics/draw_object.h"

#include <array>
#include <string>

#include "expression/point_readers.h"
#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "graphics/fill_masks.h"
#include "graphics/graphics_context.h"
#include "language/arguments.h"
#include "language/keywords.h"

namespace sirvane {

namespace {

// Object names in index order, up to the sentinel "undo", which names no object.
constexpr std::array<std::string_view, 1> ObjectTable = {"undo"};

// A prefix word: "<n>x" sets both scales (and IntegerResult) to n, "<n>r" the rotation.
void ApplyPrefix(GraphicsContext& rt, const std::string& prefix) {
  if (prefix.size() < 2) return;
  // Drops the last letter, so "3x" converts "3" and sets both scales to 3. Any other last letter
  // changes nothing.
  const std::string_view number(prefix.data(), prefix.size() - 1);
  const int16_t value = ConvertInteger(number);
  if (prefix.back() == 'x') {
    rt.args.IntegerResult = rt.drawing.ScaleX = rt.drawing.ScaleY = value;
  } else if (prefix.back() == 'r') {
    rt.drawing.Rotation = value;
  }
}

}  // namespace

int16_t FindObject(std::string_view name) {
  // The sentinel ends the loop and is never compared with the name, so even "undo" gives -1.
  for (int16_t i = 0; ObjectTable[static_cast<size_t>(i)] != "undo"; ++i) {
    if (EqualsIgnoringCase(name, ObjectTable[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

void DrawObject(GraphicsContext&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}

void DrawCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  ReadWord(rt);
  if (rt.args.BareWordFlag == 0) {
    // Without a prefix the scales return to 1, but Rotation keeps its last value.
    rt.drawing.ScaleX = rt.drawing.ScaleY = 1;
  } else {
    ApplyPrefix(rt, rt.args.ArgumentWord);
    ReadText(rt, rt.args.ArgumentWord);
  }
  // A copy is needed, as ReadColourName reads the colour into the same ArgumentWord.
  const std::string name = rt.args.ArgumentWord;
  rt.drawing.CurrentColour = ReadColourName(rt);
  ReadFirstPoint(rt);
  ReadInteger(rt);
  rt.drawing.FillPattern = CheckedFill(rt, rt.args.IntegerResult);
  const int16_t index = FindObject(name);
  if (index < 0) {
    rt.script.LineError = kObjectNameError;
    return;
  }
  DrawObject(rt, index, rt.args.FirstX, rt.args.FirstY, rt.drawing.CurrentColour, rt.drawing.FillPattern,
             rt.drawing.ScaleX, rt.drawing.ScaleY, rt.drawing.Rotation);
}

}  // namespace sirvane
