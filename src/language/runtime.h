// One run of the show program: every cell and table of every subsystem, over one machine.
//
// The cells of the language (the line, the arguments, the variables, the clocks) and the
// evaluator's node pool are its contexts, which the readers and the evaluator take alone.
// Each command family's own cells are reached through a reference to a type that only the
// family's folder (and the layers above it) can see, so code below a family cannot touch them;
// the families' commands take contexts of their own cells over the line's (FamilyContext),
// which a Runtime converts to.
// The constructor belongs to the interpreter: it fills the bodies from the command table.
#pragma once

#include <memory>
#include <string_view>

#include "language/command_bodies.h"
#include "language/line_context.h"
#include "platform/machine.h"

namespace sirvane {

struct DrawingCells;  // graphics/drawing_state.h
struct SoundCells;    // sound/sound_state.h
struct TimerCells;    // timers/timer_state.h
struct MenuCells;     // menus/menu_state.h

// The storage of the families' cells, made before the contexts that refer to them.
struct FamilyCellStorage {
  struct Cells;
  FamilyCellStorage();
  ~FamilyCellStorage();
  std::unique_ptr<Cells> familyCells;
};

struct Runtime : private FamilyCellStorage, public ExpressionContext {
  explicit Runtime(Machine& m);
  ~Runtime();

  CommandBodies bodies;
  TimerCells& timers;
  MenuCells& menus;
  DrawingCells& drawing;
  SoundCells& sound;
};

}  // namespace sirvane
