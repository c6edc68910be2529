#include "engine/command_table.h"
#include "engine/runtime.h"

namespace sirvane {

void AddEngineCommands(CommandBodies& bodies) { (void)bodies; }

}  // namespace sirvane
