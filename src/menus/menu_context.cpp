/*
 * Builds a menu context from a whole run, taking its own menu cells.
 */
#include "menus/menu_context.h"

#include "language/runtime.h"

namespace sirvane {

MenuContext::MenuContext(Runtime& rt) : MenuContext(rt, rt.menus) {}

}  // namespace sirvane
