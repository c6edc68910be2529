// What the commands of every family read and run on: the machine, the line and argument cells,
// the variables and the clocks (the evaluator adds its storage in expression/expression_context.h).
#pragma once

#include <string_view>

#include "gfx/gfx.h"
#include "language/argument_cells.h"
#include "language/clocks.h"
#include "language/script_state.h"
#include "language/variables.h"
#include "platform/machine.h"

namespace sirvane {

// The argument readers, line fetching, labels and the variables take this much of a run.
struct LineContext {
  explicit LineContext(Machine& m) : machine(m), gfx(m) {}
  LineContext(const LineContext&) = delete;
  LineContext& operator=(const LineContext&) = delete;

  Machine& machine;
  Gfx gfx;
  ScriptCells script;
  ArgumentCells args;
  VariableTables vars;
  Clocks clocks;

  // Sends a drawn text to the transcript under the current command word.
  void RecordText(std::string_view text) { machine.RecordText(script.CommandWord, text); }
};

}  // namespace sirvane
