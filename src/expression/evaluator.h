// Numeric expressions in arguments: parsed and evaluated at ArgumentCursor into IntegerResult.
#pragma once

namespace sirvane {

struct ExpressionContext;

// On success IntegerResult holds the value, ArgumentCursor stands past the expression and
// the result is true. On failure the message is on standard error and both cells are
// unchanged.
bool EvaluateExpression(ExpressionContext& rt);

}  // namespace sirvane
