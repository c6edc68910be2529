// Little-endian 16-bit words in the headers of the files the tools write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sirvane::tools {

// Stores `value` low byte first at `at`, which must lie inside `out`.
inline void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace sirvane::tools
