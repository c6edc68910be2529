#include "engine/runtime.h"

namespace sirvane {

Runtime::Runtime(Machine& m) : machine(m), gfx(m) {
  AddEngineCommands(bodies);
  AddTimerCommands(bodies);
  AddMenuCommands(bodies);
  AddVariableCommands(bodies);
  AddGraphicsCommands(bodies);
  AddSoundCommands(bodies);
}

}  // namespace sirvane
