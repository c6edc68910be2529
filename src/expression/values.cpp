/*
 * Wraps a double into 16 bits; infinities and NaN give 0.
 */
#include "expression/values.h"

#include <cmath>

namespace sirvane {

int16_t ReduceToInteger16(double v) {
  if (!std::isfinite(v)) return 0;
  // fmod comes before the cast to keep it within int32_t: 65537.9 becomes 65537, then 1.
  return Wrap16(static_cast<int32_t>(std::fmod(std::trunc(v), 65536.0)));
}

}  // namespace sirvane
