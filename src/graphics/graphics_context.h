// What the graphics commands run on: the line cells, the evaluator and the drawing cells.
#pragma once

#include "language/family_context.h"
#include "language/runtime.h"

namespace sirvane {

struct DrawingCells;  // graphics/drawing_state.h

struct GraphicsContext : FamilyContext {
  GraphicsContext(ExpressionContext& line, DrawingCells& drawingCells) : FamilyContext(line), drawing(drawingCells) {}
  // Implicit: the interpreter and the families above call with the whole run.
  GraphicsContext(Runtime& rt) : GraphicsContext(rt, rt.drawing) {}

  DrawingCells& drawing;
};

}  // namespace sirvane
