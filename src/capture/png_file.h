// Saves an RGB image as a PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "capture/screen_image.h"

namespace sirvane {

// False with `error` set when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string& error);

}  // namespace sirvane
