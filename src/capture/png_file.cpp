#include "capture/png_file.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sirvane {

namespace {

// A picture cut short is no picture: the file goes, but only when it is an ordinary file (never
// the device or pipe a user named).
void RemoveUnfinished(const std::filesystem::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(path.c_str());
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // Written through our own stream: the library's file writer removes the path on failure, even
  // when it names a device.
  bool ok = png_image_write_to_stdio(&png, file, 0, image.rgb.data(), 0, nullptr) != 0;
  if (!ok) error = png.message;
  png_image_free(&png);
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (ok && (!flushed || !closed)) {
    ok = false;
    error = std::strerror(flushed ? errno : flushError);
  }
  if (!ok) RemoveUnfinished(path);
  return ok;
}

}  // namespace sirvane
