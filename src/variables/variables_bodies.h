// The bodies of the variable lines and commands, registered by AddVariableCommands.
#pragma once

namespace sirvane {

struct Runtime;

void AssignString(Runtime& rt);   // L$ 'text'
void AssignInteger(Runtime& rt);  // L% expression
void AssignReal(Runtime& rt);     // L! number and L# number
void InputCommand(Runtime& rt);   // "input" L$ / L% / L! / L#
void OpenfileCommand(Runtime& rt);
void ReadfileCommand(Runtime& rt);
void ClosefileCommand(Runtime& rt);

}  // namespace sirvane
