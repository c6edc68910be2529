/*
 * Hands ReadPairWith the expression evaluator and the two argument fields of one point. The
 * two-point reader does this for the first point, then the second, on the same context.
 */
#include "expression/point_readers.h"

#include "expression/evaluator.h"
#include "expression/expression_context.h"
#include "language/arguments.h"

namespace sirvane {

namespace {

void ReadExpression(ExpressionContext& rt) { EvaluateExpression(rt); }

}  // namespace

void ReadFirstPoint(ExpressionContext& rt) { ReadPairWith(rt, ReadExpression, rt.args.FirstX, rt.args.FirstY); }

void ReadSecondPoint(ExpressionContext& rt) { ReadPairWith(rt, ReadExpression, rt.args.SecondX, rt.args.SecondY); }

void ReadTwoPoints(ExpressionContext& rt) {
  ReadFirstPoint(rt);
  ReadSecondPoint(rt);
}

}  // namespace sirvane
