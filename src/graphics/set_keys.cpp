/*
 * Reads the arguments of three graphics settings into the drawing cells and passes the colours on
 * to the graphics library.
 */
#include "graphics/set_keys.h"

#include "graphics/colours.h"
#include "graphics/drawing_state.h"
#include "graphics/graphics_context.h"
#include "language/arguments.h"
#include "language/keywords.h"

namespace sirvane {

void SetScaleKey(GraphicsContext& rt) {
  SkipBlanks(rt);
  ReadInteger(rt);
  // Saved at once, since the second ReadInteger puts its number in the same cell.
  rt.drawing.ScaleX = rt.args.IntegerResult;
  SkipSeparators(rt);
  ReadInteger(rt);
  rt.drawing.ScaleY = rt.args.IntegerResult;
}

void SetColorKey(GraphicsContext& rt) {
  ReadColour(rt);
  rt.gfx.GfxSetTextColour(rt.drawing.CurrentColour);
  // The font colour follows the text colour just given to the library.
  rt.drawing.FontColour = rt.drawing.CurrentColour;
}

// The colour number itself is the background value; the drawing colour stays.
void SetBackgroundKey(GraphicsContext& rt) {
  rt.drawing.CurrentColour = ReadColourName(rt);
  rt.drawing.BackgroundValue = rt.drawing.CurrentColour;
  rt.gfx.GfxSetBackground(rt.drawing.BackgroundValue);
}

}  // namespace sirvane
