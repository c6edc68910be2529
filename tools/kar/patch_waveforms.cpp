#include "kar/patch_waveforms.h"

#include <algorithm>
#include <array>

namespace sirvane::tools {

namespace {

// The multiple code for twice the multiple of each code; -1 where the chip has none.
constexpr std::array<int, 16> kDoubled = {1, 2, 4, 6, 8, 10, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Level steps (0.75 dB) a sine is quieter than the waveform's part that sounds (all but its
// mean): the absolute sine's is 7.2 dB below a sine's, the quarter pulses' 5.3 dB.
constexpr int kQuieterAbsoluteSine = 10;
constexpr int kQuieterQuarterPulses = 7;

void MakeSine(PatchRegisters& registers, size_t characteristic, size_t level, size_t waveform) {
  const uint8_t wave = registers[waveform] & 0x03;
  if (wave != 2 && wave != 3) return;
  const int doubled = kDoubled[registers[characteristic] & 0x0F];
  if (doubled < 0) return;
  const int quieter = wave == 2 ? kQuieterAbsoluteSine : kQuieterQuarterPulses;
  registers[characteristic] = static_cast<uint8_t>((registers[characteristic] & 0xF0) | doubled);
  registers[level] =
      static_cast<uint8_t>((registers[level] & 0xC0) | std::min(63, (registers[level] & 0x3F) + quieter));
  registers[waveform] = static_cast<uint8_t>(registers[waveform] & ~0x03);
}

}  // namespace

void TakeOutDc(PatchRegisters& registers) {
  MakeSine(registers, 1, 3, 9);                            // the carrier
  if (registers[10] & 0x01) MakeSine(registers, 0, 2, 8);  // the modulator, in additive connection
}

}  // namespace sirvane::tools
