// The show program from start-up to shutdown.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime.h"

namespace sirvane {

// Start-up, the main loop and shutdown. `scriptName` is the first command-line argument
// (none: keyboard mode). Returns the exit status.
int RunProgram(Runtime& rt, const std::optional<std::string>& scriptName);

}  // namespace sirvane
