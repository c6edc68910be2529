/*
 * Puts the cells that must not carry over from one script to the next back to their starting
 * values and silences the chip.
 */
#include "interpreter/state_reset.h"

#include "graphics/drawing_state.h"
#include "interpreter/runtime.h"
#include "menus/menu_state.h"
#include "sound/fm_driver.h"
#include "timers/timer_state.h"

namespace sirvane {

void ResetState(Runtime& rt) {
  rt.script.TextRow = 1;
  rt.script.TextColumn = 1;
  rt.menus.KeyBindings.clear();
  rt.script.LastKey = kNoKey;
  rt.drawing.ScaleX = 1;
  rt.drawing.ScaleY = 1;
  rt.script.LineError = 0;
  // With the flag at 0 the shutdown writes no time log.
  rt.timers.TapLogEnabled = 0;
  rt.timers.TapCount = 0;
  SilenceChip(rt);
}

}  // namespace sirvane
