// Reads a PNG file (any colour type) into true-colour pixels, transparency laid on black.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace sirvane::tools {

bool LooksLikePng(const std::vector<uint8_t>& bytes);
// Throws InputError (line 0) when libpng cannot read it.
RgbPicture ReadPng(const std::vector<uint8_t>& bytes);

}  // namespace sirvane::tools
