// sirvane-pcx: makes a 256-colour PCX picture from a PNG, a plain PPM or pixel art.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "picture.h"

namespace sirvane::tools {

// The picture of a PNG, a plain PPM or pixel art, told apart by the content; throws InputError.
IndexedPicture ReadPicture(const std::vector<uint8_t>& input);

int RunPcxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sirvane::tools
