// One run of the show program: every cell and table of every subsystem, over one machine.
//
// The cells of the language (the line, the arguments, the variables, the clocks) are members.
// Each command family's own cells are reached through a reference to a type that only the
// family's folder (and the layers above it) can see, so code below a family cannot touch them.
// The constructor belongs to the interpreter: it fills the bodies from the command table.
#pragma once

#include <memory>
#include <string_view>

#include "language/argument_cells.h"
#include "language/clocks.h"
#include "language/command_bodies.h"
#include "language/script_state.h"
#include "language/variables.h"
#include "platform/gfx.h"
#include "platform/machine.h"

namespace sirvane {

struct ExpressionState;  // expression/expression_state.h
struct DrawingCells;     // graphics/drawing_state.h
struct SoundCells;       // sound/sound_state.h
struct TimerCells;       // timers/timer_state.h
struct MenuCells;        // menus/menu_state.h

struct Runtime {
  explicit Runtime(Machine& m);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

 private:
  struct FamilyCells;
  std::unique_ptr<FamilyCells> familyCells_;

 public:
  Machine& machine;
  Gfx gfx;
  CommandBodies bodies;
  ScriptCells script;
  ArgumentCells args;
  VariableTables vars;
  Clocks clocks;
  TimerCells& timers;
  MenuCells& menus;
  ExpressionState& expression;
  DrawingCells& drawing;
  SoundCells& sound;
  Machine::TickVector savedTickVector;  // the vector found before the tick hook was installed

  // Sends a drawn text to the transcript under the current command word.
  void RecordText(std::string_view text) { machine.RecordText(script.CommandWord, text); }
};

}  // namespace sirvane
