// The state reset run at start-up and whenever "run" or "quit" starts a script.
#pragma once

namespace sirvane {

struct Runtime;

// Text cursor to 1,1; key bindings emptied; LastKey 255; scale 1,1; LineError 0; the tap
// log disarmed and emptied; the chip silenced. Variables, result cells, labels, the tempo
// and the timers are kept.
void ResetState(Runtime& rt);

}  // namespace sirvane
