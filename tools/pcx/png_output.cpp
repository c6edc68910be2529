/*
 * Turns an indexed picture into the bytes of an indexed PNG. Enlarged repeats pixels across and
 * down, the palette is unpacked into 3 bytes an entry, and libpng's simplified API writes the two
 * together. A scale out of range and a failure in libpng are both thrown as std::runtime_error.
 */
#include "pcx/png_output.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace sirvane::tools {

namespace {

// Gives row-major indices at the new size: a row 3 7 at scale 2 comes out as 3 3 7 7, twice.
std::vector<uint8_t> Enlarged(const IndexedPicture& picture, int scale) {
  const size_t width = static_cast<size_t>(picture.width) * scale;
  std::vector<uint8_t> pixels;
  pixels.reserve(width * picture.height * scale);
  for (int y = 0; y < picture.height; ++y) {
    const size_t rowStart = pixels.size();
    for (int x = 0; x < picture.width; ++x) pixels.insert(pixels.end(), scale, picture.pixels[y * picture.width + x]);
    for (int copy = 1; copy < scale; ++copy)
      pixels.insert(pixels.end(), pixels.begin() + rowStart, pixels.begin() + rowStart + width);
  }
  return pixels;
}

}  // namespace

std::vector<uint8_t> WritePng(const IndexedPicture& picture, int scale) {
  // The text repeats the value of kMaxPngScale and has to change with it.
  if (scale < 1 || scale > kMaxPngScale) throw std::runtime_error("the scale must be 1 to 16");
  std::vector<uint8_t> colormap;
  for (const Rgb colour : picture.palette) {
    colormap.insert(colormap.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                     static_cast<uint8_t>(colour)});
  }
  const std::vector<uint8_t> pixels = Enlarged(picture, scale);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width * scale);
  image.height = static_cast<png_uint_32>(picture.height * scale);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  png_alloc_size_t size = 0;
  // This call has no output buffer and only works out the size; the second one writes.
  if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, colormap.data())) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, colormap.data())) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace sirvane::tools
