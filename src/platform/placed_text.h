// Where a text of the print family lands on the screen, for the captures that follow the words.
#pragma once

#include <cstdint>

namespace sirvane {

struct PlacedText {
  int32_t x = 0, y = 0;           // top-left corner, in pixels
  int32_t width = 0, height = 0;  // of the whole text
  bool Overlaps(const PlacedText& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  bool operator==(const PlacedText&) const = default;
};

}  // namespace sirvane
