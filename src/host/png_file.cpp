/*
 * Writes an RGB image as a PNG through libpng's simplified API, handing back libpng's message on
 * failure.
 */
#include "host/png_file.h"

#include <png.h>

#include <cstring>

namespace sirvane {

bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows are packed without padding.
  const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr);
  if (!ok) error = png.message;
  png_image_free(&png);
  return ok != 0;
}

}  // namespace sirvane
