// The Nuked OPL3 core, kept in OPL2 mode (the show never reaches the second register set).
extern "C" {
#include <adplug/nukedopl.h>
}

#include <algorithm>
#include <iterator>

#include "platform/opl_core.h"

namespace sirvane {
namespace {

constexpr Bit16s kFullAttenuation = 0x1FF;  // the envelope's 9-bit attenuation at its end

class NukedEmulator : public OplEmulator {
 public:
  explicit NukedEmulator(int rateHz) { OPL3_Reset(&chip_, static_cast<Bit32u>(rateHz)); }
  void Write(uint8_t reg, uint8_t value) override { OPL3_WriteReg(&chip_, reg, value); }
  void Generate(int16_t* stereo, size_t frames) override {
    OPL3_GenerateStream(&chip_, stereo, static_cast<Bit32u>(frames));
  }
  bool EnvelopesEnded() const override {
    return std::all_of(std::begin(chip_.slot), std::end(chip_.slot),
                       [](const opl3_slot& slot) { return slot.eg_rout == kFullAttenuation; });
  }

 private:
  opl3_chip chip_{};
};

}  // namespace

std::unique_ptr<OplEmulator> MakeNukedEmulator(int rateHz) { return std::make_unique<NukedEmulator>(rateHz); }

}  // namespace sirvane
