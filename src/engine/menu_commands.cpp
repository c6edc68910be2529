// Registers "selectf", "select", "onkey" and the key-binding dispatcher.
#include "engine/command_table.h"
#include "engine/key_bindings.h"
#include "engine/menus.h"
#include "engine/runtime.h"

namespace sirvane {

void AddMenuCommands(CommandBodies& bodies) {
  bodies.selectFile = SelectFileCommand;
  bodies.select = SelectCommand;
  bodies.onKey = OnKeyCommand;
  bodies.keyBindings = DispatchKeyBindings;
}

}  // namespace sirvane
