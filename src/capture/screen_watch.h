// Tells whether the screen has changed since it was last looked at, cheaply.
#pragma once

#include <array>
#include <vector>

#include "platform/video.h"

namespace sirvane {

class ScreenWatch {
 public:
  // True when the mode, the palette or the visible pixels or cells differ from the last call.
  bool Changed(const VideoState& video);

 private:
  uint8_t mode_ = 0xFF;
  std::array<Rgb6, 256> palette_{};
  std::vector<uint8_t> pixels_;
};

}  // namespace sirvane
