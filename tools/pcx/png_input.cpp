#include "pcx/png_input.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>

#include "common/input_error.h"

namespace sirvane::tools {

bool LooksLikePng(const std::vector<uint8_t>& bytes) {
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
    // A read that has begun holds memory inside libpng until it is finished or freed, so leaving
    // early has to free it.
    png_image_free(&image);
    throw InputError(0, "the picture is larger than 65534 pixels a side or 67,108,864 pixels");
  }
  // An output format without alpha makes libpng composite transparent pixels on the background
  // passed below, here black.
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
    picture.pixels.push_back(Rgb{rgb[i]} << 16 | Rgb{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return picture;
}

namespace {

struct MemoryReader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t size) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // The position never exceeds the size, so the subtraction cannot wrap, whereas adding the two
  // first could.
  if (size > reader->bytes.size() - reader->at) png_error(png, "the file ends early");
  std::memcpy(out, reader->bytes.data() + reader->at, size);
  reader->at += size;
}

// libpng does not allow an error handler to return: this one keeps the message in the string given
// at creation, then jumps to the setjmp in ReadIndexedPng.
void RaiseError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::optional<IndexedPicture> ReadIndexedPng(const std::vector<uint8_t>& bytes) {
  // Everything changed after setjmp lives behind pointers made before it, so a longjmp from
  // libpng finds it as it was left.
  struct Reading {
    std::string error;
    std::optional<IndexedPicture> picture;
    std::vector<png_bytep> rows;
  };
  const auto state = std::make_unique<Reading>();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->error, RaiseError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw InputError(0, "not enough memory to read the PNG");
  }
  MemoryReader reader{bytes};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw InputError(0, "not a readable PNG: " + state->error);
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width > kMaxPictureSide || height > kMaxPictureSide || long{width} * height > kMaxPicturePixels) {
      // Raised through libpng so that the setjmp branch above frees its structures, as for its
      // other errors.
      png_error(png, "the picture is larger than 65534 pixels a side or 67,108,864 pixels");
    }
    png_set_packing(png);  // 1, 2 and 4 bits a pixel as one byte each
    // Applies the packing, so that a row takes width bytes, as the row pointers below assume.
    png_read_update_info(png, info);
    IndexedPicture& picture = state->picture.emplace();
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<size_t>(width) * height);
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    for (int i = 0; i < count && i < 256; ++i) {
      picture.palette[static_cast<size_t>(i)] =
          Rgb{entries[i].red} << 16 | Rgb{entries[i].green} << 8 | entries[i].blue;
    }
    // The rows point into the pixel buffer, which therefore must not be resized from here on.
    for (png_uint_32 y = 0; y < height; ++y) state->rows.push_back(picture.pixels.data() + size_t{y} * width);
    png_read_image(png, state->rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return std::move(state->picture);
}

}  // namespace sirvane::tools
