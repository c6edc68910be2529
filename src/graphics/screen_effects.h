// "cls": the screen cleared to the background, text position back at the top left.
#pragma once
#include "graphics/graphics_context.h"

namespace sirvane {

void ClsCommand(GraphicsContext& rt);  // "cls"

}  // namespace sirvane
