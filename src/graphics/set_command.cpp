#include "graphics/set_command.h"

#include "engine/arguments.h"
#include "engine/keywords.h"
#include "engine/runtime.h"
#include "graphics/colours.h"

namespace sirvane {

// The first key that matches, case ignored, runs; an unknown key does nothing.
void SetCommand(Runtime& rt) {
  rt.script.LineHandled = 1;
  SkipBlanks(rt);
  ReadFirstWord(rt, rt.args.ArgumentWord);
  for (size_t i = 0; i < SetKeyNames.size(); ++i) {
    if (!EqualsIgnoringCase(rt.args.ArgumentWord, SetKeyNames[i])) continue;
    if (rt.bodies.setKeys[i] != nullptr) rt.bodies.setKeys[i](rt);
    return;
  }
}

void SetScaleKey(Runtime& rt) {
  SkipBlanks(rt);
  ReadInteger(rt);
  rt.drawing.ScaleX = rt.args.IntegerResult;
  SkipSeparators(rt);
  ReadInteger(rt);
  rt.drawing.ScaleY = rt.args.IntegerResult;
}

void SetColorKey(Runtime& rt) {
  ReadColour(rt);
  rt.gfx.GfxSetTextColour(rt.drawing.CurrentColour);
  rt.drawing.FontColour = rt.drawing.CurrentColour;
}

// The colour number itself is the background value; the drawing colour stays.
void SetBackgroundKey(Runtime& rt) {
  rt.drawing.CurrentColour = ReadColourName(rt);
  rt.drawing.BackgroundValue = rt.drawing.CurrentColour;
  rt.gfx.GfxSetBackground(rt.drawing.BackgroundValue);
}

}  // namespace sirvane
