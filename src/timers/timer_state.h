// Timers and the tap log.
#pragma once

#include <array>
#include <cstdint>

namespace sirvane {

struct TimerCells {
  uint16_t Tempo = 96;
  int16_t TapLogEnabled = 0;
  std::array<uint16_t, 500> TapLog{};
  uint16_t TapCount = 0;
  // Taps made while TapLog was full, since its last entry was written; reported at shutdown
  // when TapCount is still at the table's size.
  uint16_t tapsDropped = 0;
  bool tapLogPlaceTold = false;  // the user has been told where the taps go
};

}  // namespace sirvane
