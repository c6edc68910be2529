/*
 * Sets the rate of counter 0: divisor 12428 (0x308C) goes out as 0x8C, then 0x30, the order
 * control byte 0x36 selects.
 */
#include "sound/timer_rate.h"

#include "platform/ports.h"
#include "sound/sound_context.h"

namespace sirvane {

void SetTimerRate(SoundContext& rt, uint16_t divisor) {
  rt.machine.Out(port::kTimerControl, 0x36);
  rt.machine.Out(port::kTimerCounter0, static_cast<uint8_t>(divisor & 0xFF));
  rt.machine.Out(port::kTimerCounter0, static_cast<uint8_t>(divisor >> 8));
}

}  // namespace sirvane
