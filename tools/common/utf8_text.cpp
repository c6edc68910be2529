#include "common/utf8_text.h"

namespace sirvane::tools {

std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    bool valid = byte < 0x80 || (extra > 0 && i + static_cast<size_t>(extra) < text.size());
    uint32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    if (!valid) {
      points.assign(text.begin(), text.end());
      for (uint32_t& p : points) p &= 0xFF;
      return points;
    }
    points.push_back(point);
    i += static_cast<size_t>(extra) + 1;
  }
  return points;
}

}  // namespace sirvane::tools
