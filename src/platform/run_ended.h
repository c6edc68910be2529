// The one exception that ends a run from outside (window closed, Ctrl+C, time bound).
#pragma once

#include <string>

namespace sirvane {

// Thrown by the next platform call once the host has decided the run must end. Only the
// interpreter's top level catches it; it then runs the normal shutdown.
struct RunEnded {
  int exitStatus = 0;
  std::string message;  // for standard error, already starting with "sirvane: "; may be empty
};

}  // namespace sirvane
