#include "language/command_bodies.h"

#include "language/runtime.h"

namespace sirvane {

void AcceptLine(Runtime& rt) { rt.script.LineHandled = 1; }

}  // namespace sirvane
