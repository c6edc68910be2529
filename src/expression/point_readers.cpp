#include "expression/point_readers.h"

#include "expression/evaluator.h"
#include "language/arguments.h"
#include "language/runtime.h"

namespace sirvane {

namespace {

void ReadExpression(Runtime& rt) { EvaluateExpression(rt); }

}  // namespace

void ReadFirstPoint(Runtime& rt) { ReadPairWith(rt, ReadExpression, rt.args.FirstX, rt.args.FirstY); }

void ReadSecondPoint(Runtime& rt) { ReadPairWith(rt, ReadExpression, rt.args.SecondX, rt.args.SecondY); }

void ReadTwoPoints(Runtime& rt) {
  ReadFirstPoint(rt);
  ReadSecondPoint(rt);
}

}  // namespace sirvane
