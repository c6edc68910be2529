// Writes a Song as a CMF file: header, instrument records and one time-ordered event stream.
#pragma once

#include <cstdint>
#include <vector>

#include "common/song.h"

namespace sirvane::tools {

// Throws InputError when the stream would not lie within the 65,536 bytes the player can address.
std::vector<uint8_t> WriteCmf(const Song& song);

}  // namespace sirvane::tools
