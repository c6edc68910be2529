// The window module (the window, sound device and keyboard on SDL2): loaded on first use from
// the package's library folder or, in a build folder, from beside the program.
#pragma once

#include <string>

#include "host/window_device.h"

namespace sirvane {

struct LoadedWindowModule {
  const WindowModule* module = nullptr;  // nullptr: it could not be loaded
  std::string error;                     // then why
};

// Loads it once for the process; later calls give the same answer.
const LoadedWindowModule& LoadWindowModule();

}  // namespace sirvane
