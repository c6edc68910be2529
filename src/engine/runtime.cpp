/*
 * Builds a Runtime on the caller's Machine, with command bodies from TableBodies().
 */
#include "engine/runtime.h"

#include "interpreter/command_table.h"

namespace sirvane {

Runtime::Runtime(Machine& m) : machine(m), gfx(m), bodies(TableBodies()) {}

void AcceptLine(Runtime& rt) { rt.script.LineHandled = 1; }

}  // namespace sirvane
