// The graphics keys of "set": "scale", "color", "background".
#pragma once
#include "graphics/graphics_context.h"

namespace sirvane {

void SetScaleKey(const GraphicsContext& rt);       // "scale": ScaleX, ScaleY
void SetColorKey(const GraphicsContext& rt);       // "color": drawing, text and font colour
void SetBackgroundKey(const GraphicsContext& rt);  // "background"

}  // namespace sirvane
