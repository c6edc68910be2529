// 16-bit cell arithmetic: results taken modulo 65536 as a signed word, as the cells wrap.
#pragma once

#include <cstdint>

namespace sirvane {

constexpr int16_t Wrap16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

}  // namespace sirvane
