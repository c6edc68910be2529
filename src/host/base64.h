// Bytes as base64 text (RFC 4648, with padding), for files embedded in a web page.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sirvane {

std::string Base64(std::span<const uint8_t> bytes);

}  // namespace sirvane
