// One run of the show program: every cell and table of every subsystem, over one machine.
//
// A run is each family's context at once: the line cells and the evaluator (one virtual base),
// and the cells of graphics, sound, timers and menus. So the interpreter passes `rt` wherever a
// family's function asks for its own context, and the family sees its cells and the line alone.
// The bodies are filled from the command table.
#pragma once

#include "interpreter/command_bodies.h"
#include "menus/menu_context.h"
#include "timers/timer_context.h"

namespace sirvane {

struct Runtime : MenuContext, TimerContext {
  explicit Runtime(Machine& m);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  CommandBodies bodies;
};

}  // namespace sirvane
