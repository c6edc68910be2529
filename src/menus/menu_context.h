// What the menu commands, dialogs and key bindings run on: the graphics context (menus and
// dialogs draw) and the menu cells.
#pragma once

#include "graphics/graphics_context.h"
#include "menus/menu_state.h"

namespace sirvane {

struct MenuContext : GraphicsContext {
  explicit MenuContext(Machine& m) : ExpressionContext(m), GraphicsContext(m) {}

  MenuCells menus;
};

}  // namespace sirvane
