// Code points of text that may be UTF-8, or the Windows Western code page (Latin-1 with quotes,
// dashes and more in 0x80-0x9F) as older files write it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sirvane::tools {

// UTF-8 when `text` is valid UTF-8, else each byte as a character of Windows code page 1252.
std::vector<uint32_t> CodePoints(std::string_view text);

// The character as UTF-8.
std::string Utf8(uint32_t point);

}  // namespace sirvane::tools
