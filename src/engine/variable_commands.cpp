/*
 * Enters the bodies for text files, input and assignments in the command table; single and double
 * variables share AssignReal, while strings and integers have their own.
 */
#include "engine/command_table.h"
#include "engine/runtime.h"
#include "engine/variables_bodies.h"

namespace sirvane {

void AddVariableCommands(CommandBodies& bodies) {
  bodies.Set(Command::Openfile, OpenfileCommand);
  bodies.Set(Command::Readfile, ReadfileCommand);
  bodies.Set(Command::Closefile, ClosefileCommand);
  bodies.input = InputCommand;
  bodies.assignString = AssignString;
  bodies.assignInteger = AssignInteger;
  bodies.assignSingle = AssignReal;
  bodies.assignDouble = AssignReal;
}

}  // namespace sirvane
