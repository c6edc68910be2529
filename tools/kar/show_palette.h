// The palette file a show with its own letters loads: the standard colours, with entry 0 (where
// "putfont" paints the clear pixels of a glyph) in the colour of the background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sirvane::tools {

// A one-pixel PCX picture carrying that palette; "loadpcx" with no lines to draw loads it alone.
std::vector<uint8_t> BackgroundPalettePcx(std::string background);

}  // namespace sirvane::tools
