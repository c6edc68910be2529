/*
 * Builds a graphics context from the whole run and its drawing cells.
 */
#include "graphics/graphics_context.h"

#include "language/runtime.h"

namespace sirvane {

GraphicsContext::GraphicsContext(Runtime& rt) : GraphicsContext(rt, rt.drawing) {}

}  // namespace sirvane
