/*
 * Lets the whole run stand in for a timer context.
 */
#include "timers/timer_context.h"

#include "language/runtime.h"

namespace sirvane {

TimerContext::TimerContext(Runtime& rt) : TimerContext(rt, rt.timers) {}

}  // namespace sirvane
