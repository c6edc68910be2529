/*
 * Builds a one-pixel picture whose palette is the standard one, with entry 0 overwritten last by
 * the background's colour.
 */
#include "kar/show_palette.h"

#include "graphics/colours.h"
#include "pcx/pcx_writer.h"
#include "platform/video.h"

namespace sirvane::tools {

std::vector<uint8_t> BackgroundPalettePcx(std::string background) {
  const auto& standard = DefaultPalette();
  IndexedPicture picture{1, 1, {0}, {}};
  // Each level moves up two bits to fill its byte, so 63 becomes 252.
  const auto rgb = [](const Rgb6& c) { return static_cast<Rgb>(c.r << 18 | c.g << 10 | c.b << 2); };
  for (size_t i = 0; i < standard.size(); ++i) picture.palette[i] = rgb(standard[i]);
  picture.palette[0] = rgb(standard[static_cast<size_t>(ColourNumber(background) & 0xFF)]);
  return WritePcx(picture);
}

}  // namespace sirvane::tools
