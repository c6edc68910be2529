// Counter 0 of the interval timer: the rate of the timer interrupt.
#pragma once

#include <cstdint>

#include "sound/sound_context.h"

namespace sirvane {

// 0x36 to port 0x43, then the divisor's low and high bytes to port 0x40; the interrupt then
// fires 1193180 / divisor times a second (0 stands for 65536: the standard 18.2).
void SetTimerRate(SoundContext& rt, uint16_t divisor);

}  // namespace sirvane
