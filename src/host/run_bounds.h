// How a host ends a run from outside: the time bound and Ctrl+C.
#pragma once

#include <optional>

#include "platform/run_ended.h"
#include "platform/show_time.h"

namespace sirvane {

inline constexpr int kStatusInterrupted = 130;
inline constexpr int kStatusTimeBound = 124;

// Thrown when Ctrl+C has been pressed.
RunEnded InterruptedEnd();

// Thrown when show time reaches the bound: --until (status 0), or the default bound of a
// headless run (status 124, with a message).
RunEnded BoundEnd(int status, ShowTime bound);

}  // namespace sirvane
