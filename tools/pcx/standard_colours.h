// The 16 colours the language names (palette entries 0 to 15 of the standard VGA palette).
#pragma once

#include <array>

#include "pcx/picture.h"

namespace sirvane::tools {

inline constexpr int kStandardColourCount = 16;

// 8-bit components, widened from the palette's 6 bits as the screen shows them.
const std::array<Rgb, kStandardColourCount>& StandardColours();

}  // namespace sirvane::tools
