// Putting the screen into the show's graphics mode.
#pragma once

namespace sirvane {

struct Runtime;

// Run at start-up, before a script started by "run", "quit" or "selectf".
void SetUpVideo(Runtime& rt);

}  // namespace sirvane
