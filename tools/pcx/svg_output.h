// Writes a picture as an SVG of one square per pixel (runs of a colour within a row as one
// rectangle), drawn sharp at every size: a scalable icon from pixel art.
#pragma once

#include <cstdint>
#include <vector>

#include "pcx/picture.h"

namespace sirvane::tools {

std::vector<uint8_t> WriteSvg(const IndexedPicture& picture);

}  // namespace sirvane::tools
