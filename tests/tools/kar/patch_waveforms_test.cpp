// Sounding operators without DC: a one-sided waveform with a period of half the sine's becomes
// the sine an octave up, quieter by what its mean took; the others stay.
#include "kar/patch_waveforms.h"

#include <gtest/gtest.h>

namespace sirvane::testing {
namespace {

using Registers = tools::PatchRegisters;

// Multiples (0x20 group), levels (0x40), waveforms (0xE0) and connection of a patch.
Registers Patch(uint8_t modulator, uint8_t carrier, uint8_t modulatorLevel, uint8_t carrierLevel, uint8_t modulatorWave,
                uint8_t carrierWave, uint8_t connection) {
  return {modulator, carrier, modulatorLevel, carrierLevel, 0, 0, 0, 0, modulatorWave, carrierWave, connection};
}

TEST(KarPatchWaveforms, SoundingOperatorsLoseTheirMean) {
  struct Row {
    const char* name;
    Registers in, out;
  };
  const Row rows[] = {
      {"carrier's absolute sine: twice the multiple, 10 steps quieter", Patch(0x21, 0x21, 5, 0x40, 2, 2, 0x04),
       Patch(0x21, 0x22, 5, 0x4A, 2, 0, 0x04)},
      {"additive modulator's quarter pulses: 7 steps", Patch(0x03, 0x01, 60, 0, 3, 0, 0x05),
       Patch(0x06, 0x01, 63, 0, 0, 0, 0x05)},
      {"half-sine stays", Patch(0x01, 0x01, 0, 0, 1, 1, 0x01), Patch(0x01, 0x01, 0, 0, 1, 1, 0x01)},
      {"no multiple of 14", Patch(0x01, 0x07, 0, 0, 0, 2, 0x00), Patch(0x01, 0x07, 0, 0, 0, 2, 0x00)},
      {"half multiple: 1", Patch(0x01, 0x10, 0, 0, 0, 3, 0x00), Patch(0x01, 0x11, 0, 7, 0, 0, 0x00)},
  };
  for (const Row& row : rows) {
    Registers r = row.in;
    tools::TakeOutDc(r);
    EXPECT_EQ(r, row.out) << row.name;
  }
}

}  // namespace
}  // namespace sirvane::testing
