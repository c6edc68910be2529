// The show program from start-up to shutdown.
#pragma once

#include <optional>
#include <string>

#include "interpreter/runtime.h"
#include "platform/run_ended.h"

namespace sirvane {

inline constexpr int kStatusErrorReport = 5;  // the script stopped on an error report

// Start-up, the main loop and shutdown. `scriptName` is the first command-line argument
// (none: keyboard mode). A RunEnded thrown anywhere in the run is caught here: its message
// goes to standard error and the normal shutdown follows. Returns the exit status: 0 for a
// normal end, 3 when the memory blocks cannot be had, 4 when a script cannot be opened,
// 5 when the script stopped on an error report, otherwise the status the RunEnded carries.
int RunProgram(Runtime& rt, const std::optional<std::string>& scriptName);

}  // namespace sirvane
