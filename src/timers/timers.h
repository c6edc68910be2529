// The timer commands: "delay", "cleartimer", "waittimer", "checktimer", "stop" and the "tempo" key of "set".
#pragma once

#include <cstdint>

#include "timers/timer_context.h"

namespace sirvane {

// The ticks a "delay" of `seconds` waits: 18 a second (the product in single precision),
// modulo 65536, at least 1; a non-finite argument waits one tick.
uint16_t DelayTicks(float seconds);

// The "waittimer" target: n x Tempo formed in 32 bits, divided unsigned by the music clock
// rate (which must not be 0).
uint32_t WaitTimerTarget(int16_t n, uint16_t tempo, uint16_t clockRate);

void DelayCommand(TimerContext& rt);
void ClearTimerCommand(TimerContext& rt);
// Without a music clock rate (no song loaded, or a rate of 0) it warns and goes on at once.
void WaitTimerCommand(TimerContext& rt);
void CheckTimerCommand(TimerContext& rt);
// Clears LastKey and goes on; it does not wait for a key.
void StopCommand(TimerContext& rt);
void SetTempoKey(TimerContext& rt);

}  // namespace sirvane
