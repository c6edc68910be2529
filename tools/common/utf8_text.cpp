/*
 * Turns bytes into code points and a code point back into UTF-8. CodePoints decodes the text as
 * UTF-8 and, at the first sequence that breaks the pattern, starts over and reads the whole text
 * as code page 1252, so a result never mixes the two readings.
 */
#include "common/utf8_text.h"

namespace sirvane::tools {

namespace {

// Code page 1252 from 0x80 to 0x9F; 0 where it has no character (the byte stands for itself).
constexpr uint16_t kWindows1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // A byte from 0x80 to 0xBF cannot start a sequence, and a lead byte needs its following bytes
    // inside the text; this also keeps the loop below from reading past the end.
    bool valid = byte < 0x80 || (extra > 0 && i + static_cast<size_t>(extra) < text.size());
    // The mask keeps the payload bits of the lead byte: for 0xC3 0xA9, 0xC3 & 0x1F is 3, then 3 <<
    // 6 | 0x29 gives 0xE9.
    uint32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    if (!valid) {
      points.clear();
      for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        points.push_back(b >= 0x80 && b < 0xA0 && kWindows1252[b - 0x80] != 0 ? kWindows1252[b - 0x80] : b);
      }
      return points;
    }
    points.push_back(point);
    i += static_cast<size_t>(extra) + 1;
  }
  return points;
}

// Picks the form by range, with six bits in each byte after the first: 0x20AC becomes 0xE2 0x82
// 0xAC.
std::string Utf8(uint32_t point) {
  const auto byte = [](uint32_t bits) { return static_cast<char>(bits); };
  if (point < 0x80) return {byte(point)};
  if (point < 0x800) return {byte(0xC0 | point >> 6), byte(0x80 | (point & 0x3F))};
  if (point < 0x10000) return {byte(0xE0 | point >> 12), byte(0x80 | (point >> 6 & 0x3F)), byte(0x80 | (point & 0x3F))};
  return {byte(0xF0 | point >> 18), byte(0x80 | (point >> 12 & 0x3F)), byte(0x80 | (point >> 6 & 0x3F)),
          byte(0x80 | (point & 0x3F))};
}

}  // namespace sirvane::tools
