// Reads the pixel-art picture format (documented in tools/README.md): a palette with fixed
// indices, fills, rectangles and rows of one character a pixel.
#pragma once

#include <string_view>

#include "pcx/picture.h"

namespace sirvane::tools {

// Throws InputError naming the line and the problem.
IndexedPicture ReadPixelArt(std::string_view text);

}  // namespace sirvane::tools
