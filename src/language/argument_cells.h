// The shared result cells of the argument readers; they keep their values from line to line.
#pragma once

#include <cstdint>
#include <string>

namespace sirvane {

struct ArgumentCells {
  int32_t ArgumentCursor = 0;  // offset into LineBuffer
  std::string ArgumentWord;
  std::string ScratchText;
  int16_t BareWordFlag = 0;
  int16_t IntegerResult = 0;
  float SingleResult = 0.0f;
  int16_t FirstX = 0, FirstY = 0, SecondX = 0, SecondY = 0;
  int16_t PairA = 0, PairB = 0;
  int16_t RadiusX = 0, RadiusY = 0;
};

}  // namespace sirvane
