// What the menu commands, dialogs and key bindings run on: the graphics context (menus and
// dialogs draw) and the menu cells.
#pragma once

#include "graphics/graphics_context.h"
#include "language/runtime.h"

namespace sirvane {

struct MenuCells;  // menus/menu_state.h

struct MenuContext : GraphicsContext {
  MenuContext(const GraphicsContext& graphics, MenuCells& menuCells) : GraphicsContext(graphics), menus(menuCells) {}
  // Implicit: the interpreter calls with the whole run.
  MenuContext(Runtime& rt) : MenuContext(rt, rt.menus) {}

  MenuCells& menus;
};

}  // namespace sirvane
