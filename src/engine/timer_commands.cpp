#include "engine/command_table.h"
#include "engine/runtime.h"

namespace sirvane {

void AddTimerCommands(CommandBodies& bodies) { (void)bodies; }

}  // namespace sirvane
