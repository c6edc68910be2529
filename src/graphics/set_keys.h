// The graphics keys of "set": "scale", "color", "background".
#pragma once
#include "graphics/graphics_context.h"

namespace sirvane {

void SetScaleKey(GraphicsContext& rt);       // "scale": ScaleX, ScaleY
void SetColorKey(GraphicsContext& rt);       // "color": drawing, text and font colour
void SetBackgroundKey(GraphicsContext& rt);  // "background"

}  // namespace sirvane
