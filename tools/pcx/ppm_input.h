// Reads a plain-text PPM picture ("P3"), the form a generator script can write.
#pragma once

#include <string_view>

#include "pcx/picture.h"

namespace sirvane::tools {

bool LooksLikePlainPpm(std::string_view text);
// Throws InputError naming the line of the first bad value.
RgbPicture ReadPlainPpm(std::string_view text);

}  // namespace sirvane::tools
