/*
 * Allocates the cells of the command families as one block and binds the run's references to them,
 * so commands of different families work on the same storage.
 */
#include "language/runtime.h"

#include "expression/expression_state.h"
#include "graphics/drawing_state.h"
#include "interpreter/command_table.h"
#include "menus/menu_state.h"
#include "sound/sound_state.h"
#include "timers/timer_state.h"

namespace sirvane {

struct FamilyCellStorage::Cells {
  TimerCells timers;
  MenuCells menus;
  ExpressionState expression;
  DrawingCells drawing;
  SoundCells sound;
};

FamilyCellStorage::FamilyCellStorage() : familyCells(std::make_unique<Cells>()) {}
FamilyCellStorage::~FamilyCellStorage() = default;

// The ExpressionContext base already takes a reference into familyCells, so that storage has to be
// constructed before it.
Runtime::Runtime(Machine& m)
    : ExpressionContext(m, familyCells->expression),
      bodies(TableBodies()),
      timers(familyCells->timers),
      menus(familyCells->menus),
      drawing(familyCells->drawing),
      sound(familyCells->sound) {}

Runtime::~Runtime() = default;

}  // namespace sirvane
