#include "graphics/screen_effects.h"

#include "graphics/graphics_context.h"

namespace sirvane {

// The library's text position is not moved here: the next keyboard line or message
// passes TextRow and TextColumn to it.
void ClsCommand(GraphicsContext& rt) {
  rt.script.LineHandled = 1;
  rt.script.TextRow = 1;
  rt.script.TextColumn = 1;
  rt.gfx.GfxClearScreen();
}

}  // namespace sirvane
