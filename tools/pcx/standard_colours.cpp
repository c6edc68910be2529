/*
 * Takes the first 16 entries of the default palette and widens them to packed 24-bit colours,
 * once, on the first call.
 */
#include "pcx/standard_colours.h"

#include <cstddef>

#include "platform/video.h"

namespace sirvane::tools {

const std::array<Rgb, kStandardColourCount>& StandardColours() {
  static const std::array<Rgb, kStandardColourCount> colours = [] {
    std::array<Rgb, kStandardColourCount> c{};
    // Repeating the top two bits at the bottom maps 0 to 0, 42 to 170 and 63 to 255.
    const auto widen = [](uint8_t v) { return Rgb{static_cast<uint8_t>(v << 2 | v >> 4)}; };
    for (int i = 0; i < kStandardColourCount; ++i) {
      const Rgb6 p = DefaultPalette()[static_cast<size_t>(i)];
      c[static_cast<size_t>(i)] = widen(p.r) << 16 | widen(p.g) << 8 | widen(p.b);
    }
    return c;
  }();
  return colours;
}

}  // namespace sirvane::tools
