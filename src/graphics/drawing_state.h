// The drawing cells shared by the graphics commands.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sirvane {

// Bytes from one row of the 320x200 screen to the next in the video segment.
inline constexpr uint16_t kScreenPitch = 320;

struct DrawingCells {
  uint8_t VideoModeSetting = 2;  // 2: mode 19, 320x200 in 256 colours
  int16_t ErrorTextMode = 3;
  uint32_t VideoMemory = 0;  // offset in the video segment where direct writes start
  int16_t CurrentColour = 0;
  int16_t FillPattern = 0;
  int16_t Rotation = 0;     // "draw"
  int16_t TopFaceFill = 0;  // "box3d"
  int16_t PrintX = 0, PrintY = 0;
  int16_t ScaleX = 1, ScaleY = 1;
  int16_t FontColour = 0;
  int32_t BackgroundValue = 0;
  std::vector<uint8_t> FontArea;  // the loaded bitmap font, at most 10000 bytes
};

}  // namespace sirvane
