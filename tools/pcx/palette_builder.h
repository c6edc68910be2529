// Turns a true-colour picture into 256 palette indices: its own colours when it has 256 or fewer,
// otherwise a median-cut palette. Deterministic: the same picture always gives the same bytes.
#pragma once

#include "pcx/picture.h"

namespace sirvane::tools {

// With 256 colours or fewer, palette entries follow the colours' first appearance (rows top to
// bottom, each left to right) and every pixel keeps its exact colour.
IndexedPicture BuildPalette(const RgbPicture& picture);

}  // namespace sirvane::tools
