/*
 * Recognises a PNG by its signature and decodes it through libpng's simplified API into packed
 * 24-bit pixels, turning an unreadable or oversized picture into an InputError.
 */
#include "png_input.h"

#include <png.h>

#include <cstring>

#include "input_error.h"

namespace sirvane::tools {

bool LooksLikePng(const std::vector<uint8_t>& bytes) {
  // The size test comes first because png_sig_cmp reads all 8 bytes of the signature.
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

RgbPicture ReadPng(const std::vector<uint8_t>& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw InputError(0, std::string("not a readable PNG: ") + image.message);
  }
  if (image.width > kMaxPictureSide || image.height > kMaxPictureSide ||
      long{image.width} * image.height > kMaxPicturePixels) {
    // The finishing call is not reached on this path, so the memory libpng holds for the read is
    // released here.
    png_image_free(&image);
    throw InputError(0, "the picture is larger than 65534 pixels a side or 67,108,864 pixels");
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw InputError(0, "not a readable PNG: " + message);
  }
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.reserve(rgb.size() / 3);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    // Red goes to bits 16-23, green to 8-15 and blue to 0-7.
    picture.pixels.push_back(Rgb{rgb[i]} << 16 | Rgb{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return picture;
}

}  // namespace sirvane::tools
