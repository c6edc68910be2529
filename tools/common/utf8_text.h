// Code points of text that may be UTF-8, or Latin-1 as older files write it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sirvane::tools {

// UTF-8 when `text` is valid UTF-8, else each byte as a Latin-1 character.
std::vector<uint32_t> CodePoints(std::string_view text);

}  // namespace sirvane::tools
