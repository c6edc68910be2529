// Named drawing objects: the table "draw" looks names up in, and the object renderer.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/graphics_context.h"

namespace sirvane {

// Index of the object of that name (case ignored), or -1. The table holds no objects yet.
int16_t FindObject(std::string_view name);

// Draws object `index` at (x, y). No object has a picture, so nothing is drawn.
void DrawObject(GraphicsContext& rt, int16_t index, int16_t x, int16_t y, int16_t colour, int16_t fill, int16_t scaleX,
                int16_t scaleY, int16_t rotation);

void DrawCommand(GraphicsContext& rt);  // "draw"

}  // namespace sirvane
