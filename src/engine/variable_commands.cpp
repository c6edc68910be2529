#include "engine/command_table.h"
#include "engine/runtime.h"
#include "engine/variables_bodies.h"

namespace sirvane {

void AddVariableCommands(CommandBodies& bodies) {
  bodies.commands[static_cast<size_t>(Command::Openfile)] = OpenfileCommand;
  bodies.commands[static_cast<size_t>(Command::Readfile)] = ReadfileCommand;
  bodies.commands[static_cast<size_t>(Command::Closefile)] = ClosefileCommand;
  bodies.input = InputCommand;
  bodies.assignString = AssignString;
  bodies.assignInteger = AssignInteger;
  bodies.assignSingle = AssignReal;
  bodies.assignDouble = AssignReal;
}

}  // namespace sirvane
