#include "language/runtime.h"

#include "expression/expression_state.h"
#include "graphics/drawing_state.h"
#include "interpreter/command_table.h"
#include "menus/menu_state.h"
#include "sound/sound_state.h"
#include "timers/timer_state.h"

namespace sirvane {

struct Runtime::FamilyCells {
  TimerCells timers;
  MenuCells menus;
  ExpressionState expression;
  DrawingCells drawing;
  SoundCells sound;
};

Runtime::Runtime(Machine& m)
    : familyCells_(std::make_unique<FamilyCells>()),
      machine(m),
      gfx(m),
      bodies(TableBodies()),
      timers(familyCells_->timers),
      menus(familyCells_->menus),
      expression(familyCells_->expression),
      drawing(familyCells_->drawing),
      sound(familyCells_->sound) {}

Runtime::~Runtime() = default;

}  // namespace sirvane
