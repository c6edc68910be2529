// A module of the program (a shared library built with it, for what only some runs need):
// found in the package's library folder or, in a build folder, beside the program.
#pragma once

#include <string>

namespace sirvane {

struct LoadedModule {
  void* entry = nullptr;     // its exported function; nullptr: it could not be loaded
  std::string error;         // then why
  bool outOfMemory = false;  // because there was no memory to map it
};

// Loads `file` (such as "sirvane-video.so") and finds its function `entry`. The module stays
// loaded for the life of the process.
LoadedModule LoadProgramModule(const std::string& file, const char* entry);

}  // namespace sirvane
