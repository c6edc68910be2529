// sirvane-pcx: makes a 256-colour PCX picture from a PNG, a plain PPM or pixel art.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pcx/picture.h"

namespace sirvane::tools {

struct PcxOptions {
  bool standardColours = false;  // entries 0-15 kept as the 16 named colours (PNG and PPM)
  bool dither = false;
};

// The picture of a PNG, a plain PPM or pixel art, told apart by the content; throws InputError.
IndexedPicture ReadPicture(const std::vector<uint8_t>& input, const PcxOptions& options);

int RunPcxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sirvane::tools
