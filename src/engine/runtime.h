// One run of the show program: every cell and table of every subsystem, over one machine.
#pragma once

#include <string_view>

#include "engine/argument_cells.h"
#include "engine/clocks.h"
#include "engine/menu_state.h"
#include "engine/script_state.h"
#include "engine/timer_state.h"
#include "engine/variables.h"
#include "expression/expression_state.h"
#include "graphics/drawing_state.h"
#include "language/command_bodies.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "sound/sound_state.h"

namespace sirvane {

struct Runtime {
  explicit Runtime(Machine& m);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Machine& machine;
  Gfx gfx;
  CommandBodies bodies;
  ScriptCells script;
  ArgumentCells args;
  VariableTables vars;
  Clocks clocks;
  TimerCells timers;
  MenuCells menus;
  ExpressionState expression;
  DrawingCells drawing;
  SoundCells sound;
  Machine::TickVector savedTickVector;  // the vector found before the tick hook was installed

  // Sends a drawn text to the transcript under the current command word.
  void RecordText(std::string_view text) { machine.RecordText(script.CommandWord, text); }
};

}  // namespace sirvane
