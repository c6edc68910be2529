// The handler on the user timer-tick interrupt: keyboard poll, song events, clocks.
#pragma once

namespace sirvane {

struct Runtime;

void TickHandler(Runtime& rt);

}  // namespace sirvane
