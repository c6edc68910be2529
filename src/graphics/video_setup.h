// Putting the screen into the show's graphics mode.
#pragma once
#include "graphics/graphics_context.h"

namespace sirvane {

// Run at start-up, before a script started by "run", "quit" or "selectf".
void SetUpVideo(GraphicsContext& rt);

}  // namespace sirvane
