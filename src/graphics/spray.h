// "spray": small figures scattered over a rectangle by a seeded generator.
#pragma once

#include <cstdint>

#include "graphics/graphics_context.h"

namespace sirvane {

// The linear congruential generator of "spray": seeded with the count as an unsigned
// 16-bit number, each draw gives 0 to 32767.
class SprayRandom {
 public:
  explicit SprayRandom(int16_t seed) : state_(static_cast<uint16_t>(seed)) {}
  int16_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int16_t>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

void SprayCommand(GraphicsContext& rt);  // "spray"

}  // namespace sirvane
