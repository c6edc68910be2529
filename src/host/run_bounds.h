// How a host ends a run at its time bound (signals: interrupt_watch.h).
#pragma once

#include <optional>

#include "platform/run_ended.h"
#include "platform/show_time.h"

namespace sirvane {

inline constexpr int kStatusTimeBound = 124;

// Thrown when show time reaches the bound: --until (status 0), or the default bound of a
// headless run (status 124, with a message).
RunEnded BoundEnd(int status, ShowTime bound);

}  // namespace sirvane
