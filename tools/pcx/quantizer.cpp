/*
 * Reduces a picture to at most 256 colours with libimagequant. The pixels go in as opaque RGBA,
 * the library picks a palette and maps the pixels to it, and Quantize then renumbers the entries.
 * With standardColours the 16 colours are given to the library as fixed ones and moved to the
 * front; without it the library's order stays.
 */
#include "pcx/quantizer.h"

#include <libimagequant.h>

#include <memory>

#include "common/input_error.h"
#include "pcx/standard_colours.h"

namespace sirvane::tools {

namespace {

constexpr int kPaletteSize = 256;

struct LiqDeleter {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};
template <typename T>
using LiqPointer = std::unique_ptr<T, LiqDeleter>;

liq_color LiqColour(Rgb rgb) {
  return {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8 & 0xFF),
          static_cast<unsigned char>(rgb & 0xFF), 255};
}

Rgb FromLiq(const liq_color& c) { return Rgb{c.r} << 16 | Rgb{c.g} << 8 | c.b; }

}  // namespace

IndexedPicture Quantize(const RgbPicture& picture, const QuantizeOptions& options) {
  // libimagequant reads these pixels in place rather than copying them, so the vector is declared
  // before the image and outlives it.
  std::vector<liq_color> rgba;
  rgba.reserve(picture.pixels.size());
  for (Rgb p : picture.pixels) rgba.push_back(LiqColour(p));
  LiqPointer<liq_attr> attr(liq_attr_create());
  liq_set_max_colors(attr.get(), kPaletteSize);
  liq_set_speed(attr.get(), 1);  // the slowest and best: pictures are small
  LiqPointer<liq_image> image(liq_image_create_rgba(attr.get(), rgba.data(), picture.width, picture.height, 0));
  if (!image) throw InputError(0, "libimagequant cannot take the picture");
  if (options.standardColours) {
    for (Rgb c : StandardColours()) liq_image_add_fixed_color(image.get(), LiqColour(c));
  }
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
    throw InputError(0, "the picture cannot be quantised");
  LiqPointer<liq_result> result(raw);
  liq_set_dithering_level(result.get(), options.dither ? 1.0f : 0.0f);
  IndexedPicture out{picture.width, picture.height, std::vector<uint8_t>(picture.pixels.size()), {}};
  if (liq_write_remapped_image(result.get(), image.get(), out.pixels.data(), out.pixels.size()) != LIQ_OK) {
    throw InputError(0, "the picture cannot be mapped to its palette");
  }
  // Read after the remapping, which may still adjust the palette; the memory belongs to the
  // result.
  const liq_palette* palette = liq_get_palette(result.get());
  // The library's own order, moved so that the standard colours are entries 0 to 15.
  std::array<int, kPaletteSize> entryOf{};
  for (int i = 0; i < kPaletteSize; ++i) entryOf[static_cast<size_t>(i)] = i;
  if (options.standardColours) {
    std::vector<bool> taken(palette->count, false);
    // Entries that match no standard colour are numbered from 16 up.
    int next = kStandardColourCount;
    for (int standard = 0; standard < kStandardColourCount; ++standard) {
      for (unsigned i = 0; i < palette->count; ++i) {
        // A library entry gets one number only, so a second entry of the same colour goes among
        // the others.
        if (!taken[i] && FromLiq(palette->entries[i]) == StandardColours()[static_cast<size_t>(standard)]) {
          taken[i] = true;
          entryOf[i] = standard;
          break;
        }
      }
    }
    for (unsigned i = 0; i < palette->count; ++i) {
      if (!taken[i]) entryOf[i] = next++;
    }
    // With 256 entries and all 16 found, the other 240 end at next = 256; one standard colour lost
    // makes it 257. The check has to precede the writes below, which would otherwise index past
    // the palette.
    if (next > kPaletteSize) throw InputError(0, "the quantiser did not keep the 16 standard colours");
    for (int standard = 0; standard < kStandardColourCount; ++standard) {
      // Set directly, so that a standard colour missing from a shorter library palette still has
      // its entry.
      out.palette[static_cast<size_t>(standard)] = StandardColours()[static_cast<size_t>(standard)];
    }
  }
  for (unsigned i = 0; i < palette->count; ++i)
    out.palette[static_cast<size_t>(entryOf[i])] = FromLiq(palette->entries[i]);
  for (uint8_t& p : out.pixels) p = static_cast<uint8_t>(entryOf[p]);
  return out;
}

}  // namespace sirvane::tools
