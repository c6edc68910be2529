// The bodies of the variable lines and commands: they take the line and the variables alone
// (the integer assignment the evaluator too).
#pragma once

namespace sirvane {

struct LineContext;
struct ExpressionContext;

void AssignString(LineContext& rt);         // L$ 'text'
void AssignInteger(ExpressionContext& rt);  // L% expression
void AssignReal(LineContext& rt);           // L! number and L# number
void InputCommand(LineContext& rt);         // "input" L$ / L% / L! / L#
void OpenfileCommand(LineContext& rt);
void ReadfileCommand(LineContext& rt);
void ClosefileCommand(LineContext& rt);

}  // namespace sirvane
