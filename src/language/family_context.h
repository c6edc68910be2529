// What a command family's context starts from: the run's line cells and the evaluator's storage,
// by reference and under the same names, so a family adds its own cells beside them and its
// commands read `rt.args`, `rt.gfx` and the rest as they would on the whole run. The view passes
// wherever a LineContext or an ExpressionContext is asked, and copies cheaply (a copy refers to
// the same cells).
#pragma once

#include <string_view>

#include "language/line_context.h"

namespace sirvane {

struct FamilyContext {
  explicit FamilyContext(ExpressionContext& context)
      : line(context),
        machine(context.machine),
        gfx(context.gfx),
        script(context.script),
        args(context.args),
        vars(context.vars),
        clocks(context.clocks),
        expression(context.expression) {}

  operator ExpressionContext&() const { return line; }  // for the readers and the evaluator

  void RecordText(std::string_view text) const { line.RecordText(text); }

  ExpressionContext& line;
  Machine& machine;
  Gfx& gfx;
  ScriptCells& script;
  ArgumentCells& args;
  VariableTables& vars;
  Clocks& clocks;
  ExpressionState& expression;
};

}  // namespace sirvane
