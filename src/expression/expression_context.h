// What the expression evaluator runs on: the line cells and its own node pool.
#pragma once

#include "expression/expression_state.h"
#include "language/line_context.h"

namespace sirvane {

struct ExpressionContext : LineContext {
  explicit ExpressionContext(Machine& m) : LineContext(m) {}

  ExpressionState expression;
};

}  // namespace sirvane
