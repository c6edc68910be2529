#include "engine/command_table.h"
#include "engine/runtime.h"

namespace sirvane {

void AddMenuCommands(CommandBodies& bodies) { (void)bodies; }

}  // namespace sirvane
