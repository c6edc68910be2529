// Putting the screen into the show's graphics mode.
#pragma once
#include "graphics/graphics_context.h"

namespace sirvane {

// Run at start-up, before a script started by "run", "quit" or "selectf".
void SetUpVideo(GraphicsContext& rt);

// The BIOS mode SetUpVideo sets for a VideoModeSetting (start-up sets 2, and nothing changes it).
int16_t VideoModeOfSetting(uint8_t setting);

}  // namespace sirvane
