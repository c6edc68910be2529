// What the graphics commands run on: the line cells, the evaluator and the drawing cells.
#pragma once

#include "expression/expression_context.h"
#include "graphics/drawing_state.h"

namespace sirvane {

// The line and the evaluator are a virtual base, so that the family contexts of one run
// (interpreter/runtime.h) share them; the run, as the most derived, is the one that builds them.
struct GraphicsContext : virtual ExpressionContext {
  explicit GraphicsContext(Machine& m) : ExpressionContext(m) {}

  DrawingCells drawing;
};

}  // namespace sirvane
