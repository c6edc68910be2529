// Reads the song notation (documented in tools/README.md) into a Song.
#pragma once

#include <string_view>

#include "common/song.h"

namespace sirvane::tools {

// Throws InputError naming the line and the problem.
Song ParseSongNotation(std::string_view text);

}  // namespace sirvane::tools
