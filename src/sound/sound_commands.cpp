#include "engine/command_table.h"
#include "engine/runtime.h"

namespace sirvane {

void AddSoundCommands(CommandBodies& bodies) { (void)bodies; }

}  // namespace sirvane
