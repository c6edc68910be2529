// The shape commands: positions, lines, boxes, rounded boxes, arcs, circles, ellipses, 3-D boxes.
#pragma once

#include <cstdint>

#include "graphics/graphics_context.h"
#include "language/word_arithmetic.h"

namespace sirvane {

// The box (x, y)-(x + width, y + height): an outline for fill 0, else filled with the fill's
// mask, or in two passes for a mixed colour. Also used by "spray".
void DrawBox(GraphicsContext& rt, int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t colour);

// Flood-fills from (x, y) up to the colour with the fill's mask; nothing for fill 0.
void FloodFace(GraphicsContext& rt, int16_t fill, int16_t x, int16_t y, int16_t colour);

void AtCommand(GraphicsContext& rt);        // "@"
void LocateCommand(GraphicsContext& rt);    // "locate"
void LineCommand(GraphicsContext& rt);      // "line"
void BoxCommand(GraphicsContext& rt);       // "box"
void RoundboxCommand(GraphicsContext& rt);  // "roundbox"
void CircleCommand(GraphicsContext& rt);    // "circle"
void EllipseCommand(GraphicsContext& rt);   // "ellipse"
void ArcCommand(GraphicsContext& rt);       // "arc"
void Box3dCommand(GraphicsContext& rt);     // "box3d"

}  // namespace sirvane
