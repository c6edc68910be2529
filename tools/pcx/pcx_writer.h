// Writes a 256-colour version-5 PCX: 128-byte header, RLE scan lines, 0x0C and the 768-byte palette.
#pragma once

#include <cstdint>
#include <vector>

#include "pcx/picture.h"

namespace sirvane::tools {

// Scan lines are padded with index 0 to an even number of bytes; no run crosses a line.
std::vector<uint8_t> WritePcx(const IndexedPicture& picture);

}  // namespace sirvane::tools
