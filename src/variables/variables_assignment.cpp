// The assignment lines: a first word of a letter and a suffix, then the value.
#include "expression/evaluator.h"
#include "expression/expression_context.h"
#include "language/arguments.h"
#include "language/variables_access.h"
#include "variables/variables_bodies.h"

namespace sirvane {

namespace {

// Every assignment line is handled; the variable, if the word names one.
std::optional<VariableName> AssignedVariable(LineContext& rt) {
  rt.script.LineHandled = 1;
  return NameVariable(rt, rt.script.CommandWord);
}

}  // namespace

// The text argument; with none on the line, ArgumentWord still holds an earlier text.
void AssignString(LineContext& rt) {
  if (const auto name = AssignedVariable(rt)) {
    ReadText(rt, rt.args.ArgumentWord);
    StoreString(rt, name->index, rt.args.ArgumentWord);
  }
}

// A failed expression leaves IntegerResult as it was, and the variable receives that.
void AssignInteger(ExpressionContext& rt) {
  if (const auto name = AssignedVariable(rt)) {
    EvaluateExpression(rt);
    rt.vars.IntegerVariables[name->index] = rt.args.IntegerResult;
  }
}

// A word that is not a number (such as "=") gives 0.
void AssignReal(LineContext& rt) {
  if (const auto name = AssignedVariable(rt)) {
    ReadWord(rt);
    StoreNumber(rt, *name, rt.args.ArgumentWord);
  }
}

}  // namespace sirvane
