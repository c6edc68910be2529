#include "sound/timer_rate.h"

#include "language/runtime.h"
#include "platform/ports.h"

namespace sirvane {

void SetTimerRate(Runtime& rt, uint16_t divisor) {
  rt.machine.Out(port::kTimerControl, 0x36);
  rt.machine.Out(port::kTimerCounter0, static_cast<uint8_t>(divisor & 0xFF));
  rt.machine.Out(port::kTimerCounter0, static_cast<uint8_t>(divisor >> 8));
}

}  // namespace sirvane
