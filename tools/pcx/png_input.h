// Reads a PNG file (any colour type) into true-colour pixels, transparency laid on black.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pcx/picture.h"

namespace sirvane::tools {

bool LooksLikePng(const std::vector<uint8_t>& bytes);
// Throws InputError (line 0) when libpng cannot read it.
RgbPicture ReadPng(const std::vector<uint8_t>& bytes);

// A PNG of the palette colour type as its indices and palette, exactly; nothing for another
// colour type. Transparency is not laid on black here: each index keeps its palette colour.
std::optional<IndexedPicture> ReadIndexedPng(const std::vector<uint8_t>& bytes);

}  // namespace sirvane::tools
