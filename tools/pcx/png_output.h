// Writes a picture as an indexed-colour PNG, each pixel enlarged to a square of scale x scale.
#pragma once

#include <cstdint>
#include <vector>

#include "pcx/picture.h"

namespace sirvane::tools {

inline constexpr int kMaxPngScale = 16;

// `scale` is 1 to kMaxPngScale; throws std::runtime_error when libpng cannot write it.
std::vector<uint8_t> WritePng(const IndexedPicture& picture, int scale);

}  // namespace sirvane::tools
