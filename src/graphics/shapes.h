// The shape commands: positions, lines, boxes, rounded boxes, arcs, circles, ellipses, 3-D boxes.
#pragma once

#include <cstdint>

#include "language/word_arithmetic.h"

namespace sirvane {

struct Runtime;

// The box (x, y)-(x + width, y + height): an outline for fill 0, else filled with the fill's
// mask, or in two passes for a mixed colour. Also used by "spray".
void DrawBox(Runtime& rt, int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t colour);

// Flood-fills from (x, y) up to the colour with the fill's mask; nothing for fill 0.
void FloodFace(Runtime& rt, int16_t fill, int16_t x, int16_t y, int16_t colour);

void AtCommand(Runtime& rt);        // "@"
void LocateCommand(Runtime& rt);    // "locate"
void LineCommand(Runtime& rt);      // "line"
void BoxCommand(Runtime& rt);       // "box"
void RoundboxCommand(Runtime& rt);  // "roundbox"
void CircleCommand(Runtime& rt);    // "circle"
void EllipseCommand(Runtime& rt);   // "ellipse"
void ArcCommand(Runtime& rt);       // "arc"
void Box3dCommand(Runtime& rt);     // "box3d"

}  // namespace sirvane
