/*
 * Evaluates the expression at ArgumentCursor directly in LineBuffer, then hands back either the
 * integer and the new cursor or an error message with the script location.
 */
#include "expression/evaluator.h"

#include <algorithm>

#include "expression/expression_context.h"
#include "expression/parser.h"
#include "language/script_location.h"

namespace sirvane {

bool EvaluateExpression(ExpressionContext& rt) {
  NodePool& pool = rt.expression.NodePool;
  pool.Rebuild();
  std::string& line = rt.script.LineBuffer;
  const int32_t cursor = std::clamp<int32_t>(rt.args.ArgumentCursor, 0, static_cast<int32_t>(line.size()));
  rt.expression.groups.Clear();
  Parser p{pool, rt.vars, {line.data(), cursor}, rt.expression.groups};
  NodeRef result = kNoNode;
  const ExpressionError e = ParseExpression(p, ValueType::Integer, false, result);
  // Copied before the failure test, so a failed evaluation still reports the variables it had
  // read.
  rt.expression.variableRead = p.variableRead;
  rt.expression.variablesRead = p.read;
  if (Failed(e)) {
    const ScriptLocation where = CurrentLocation(rt);
    rt.machine.ShowMessage(ErrorMessage(e), where.line > 0 ? LocationText(where) : "", where.text);
    return false;
  }
  rt.args.IntegerResult = pool[result].number.integer;
  // A character that is no operator ends the expression but is consumed: "3,4" leaves the cursor
  // on the 4.
  rt.args.ArgumentCursor = p.text.pos;
  return true;
}

}  // namespace sirvane
