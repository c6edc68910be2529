// How a host ends a run from outside: the time bound, a wait for a key that cannot come
// (signals: interrupt_watch.h).
#pragma once

#include <optional>
#include <string>

#include "platform/run_ended.h"
#include "platform/show_time.h"

namespace sirvane {

inline constexpr int kStatusTimeBound = 124;

// Thrown when a headless show waits for a key at `where` and none is left to come (status 124).
RunEnded NoKeyLeftEnd(const std::string& where);

// Thrown when show time reaches the bound: --until (status 0), or the default bound of a
// headless run (status 124, with a message).
RunEnded BoundEnd(int status, ShowTime bound);

}  // namespace sirvane
