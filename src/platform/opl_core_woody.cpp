// The woody core (an OPL3 emulator; the show never reaches its second register set).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#include <adplug/woodyopl.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <iterator>

#include "platform/opl_core.h"

namespace sirvane {
namespace {

class WoodyEmulator : public OplEmulator {
 public:
  // One channel of two-byte samples, which fits the int16_t buffer and gives the mono block that
  // Generate spreads.
  explicit WoodyEmulator(int rateHz) { chip_.adlib_init(static_cast<Bit32u>(rateHz), 1, 2); }
  // An 8-bit register number reaches 0 to 255 only, which keeps writes in the first set.
  void Write(uint8_t reg, uint8_t value) override { chip_.adlib_write(reg, value); }
  void Generate(int16_t* stereo, size_t frames) override {
    chip_.adlib_getsample(stereo, static_cast<Bits>(frames));
    SpreadMonoToStereo(stereo, frames);
  }
  bool EnvelopesEnded() const override {
    // Looks at the chip's whole operator array; a single operator in any other state makes the
    // result false.
    return std::all_of(std::begin(chip_.op), std::end(chip_.op),
                       [](const op_type& op) { return op.op_state == OF_TYPE_OFF; });
  }

 private:
  OPLChipClass chip_{};
};

}  // namespace

std::unique_ptr<OplEmulator> MakeWoodyEmulator(int rateHz) { return std::make_unique<WoodyEmulator>(rateHz); }

}  // namespace sirvane
