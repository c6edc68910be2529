/*
 * Turns the stored setting into a mode number, sets that mode, then starts text at row 1, column
 * 1.
 */
#include "graphics/video_setup.h"

#include "graphics/drawing_state.h"
#include "graphics/graphics_context.h"

namespace sirvane {

int16_t VideoModeOfSetting(uint8_t setting) {
  switch (setting) {
    case 0: return 4;
    case 1: return 18;
    case 2: return 19;
    // Settings above 2 get the same mode as 1.
    default: return 18;
  }
}

void SetUpVideo(GraphicsContext& rt) {
  const int16_t mode = VideoModeOfSetting(rt.drawing.VideoModeSetting);
  rt.drawing.ErrorTextMode = 3;
  rt.gfx.GfxSetVideoMode(mode);
  rt.script.TextRow = 1;
  rt.script.TextColumn = 1;
  rt.gfx.GfxSetTextPosition(1, 1);
  rt.drawing.VideoMemory = 0;
}

}  // namespace sirvane
