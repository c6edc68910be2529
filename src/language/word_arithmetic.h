// 16-bit cell arithmetic: results taken modulo 65536, as the cells wrap.
#pragma once

#include <cmath>
#include <cstdint>

namespace sirvane {

constexpr int16_t Wrap16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

// A real value truncated toward zero and taken modulo 65536, never undefined (a non-finite
// value gives 0).
inline uint16_t TruncatedWord(double value) {
  constexpr double kWordRange = 65536.0;
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), kWordRange);  // a whole number in (-65536, 65536)
  if (wrapped < 0.0) wrapped += kWordRange;
  return static_cast<uint16_t>(wrapped);
}

}  // namespace sirvane
