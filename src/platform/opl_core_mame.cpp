// The MAME YM3812 core.
extern "C" {
#include <adplug/fmopl.h>
}

#include <algorithm>

#include "platform/opl_core.h"

namespace sirvane {
namespace {

constexpr int kYm3812ClockHz = 3'579'545;
constexpr int kChannels = 9;
// This core's envelope counter past the end of the release: 2 x 4096 steps, 16 fraction bits.
constexpr INT32 kEnvelopeOff = (2 * 4096) << 16;

// OPLCreate can fail, so chip_ may be null: writes are then dropped, blocks come out silent and
// the envelopes count as ended. The object owns the chip and frees it, hence no copying.
class MameEmulator : public OplEmulator {
 public:
  explicit MameEmulator(int rateHz) : chip_(OPLCreate(OPL_TYPE_YM3812, kYm3812ClockHz, rateHz)) {}
  ~MameEmulator() override {
    if (chip_) OPLDestroy(chip_);
  }
  MameEmulator(const MameEmulator&) = delete;
  MameEmulator& operator=(const MameEmulator&) = delete;

  void Write(uint8_t reg, uint8_t value) override {
    if (!chip_) return;
    // Address 0 selects the register and address 1 writes its value, so the order matters.
    OPLWrite(chip_, 0, reg);
    OPLWrite(chip_, 1, value);
  }
  void Generate(int16_t* stereo, size_t frames) override {
    if (!chip_) {
      std::fill(stereo, stereo + 2 * frames, int16_t{0});
      return;
    }
    // Fills one sample per frame, the first half of the buffer; the spread then needs room for
    // twice that many.
    YM3812UpdateOne(chip_, stereo, static_cast<int>(frames));
    SpreadMonoToStereo(stereo, frames);
  }
  bool EnvelopesEnded() const override {
    if (!chip_) return true;
    // Each channel has two operators, and a single one still below the end value makes the result
    // false.
    return std::all_of(chip_->P_CH, chip_->P_CH + kChannels, [](const OPL_CH& channel) {
      return channel.SLOT[0].evc >= kEnvelopeOff && channel.SLOT[1].evc >= kEnvelopeOff;
    });
  }

 private:
  FM_OPL* chip_;
};

}  // namespace

std::unique_ptr<OplEmulator> MakeMameEmulator(int rateHz) { return std::make_unique<MameEmulator>(rateHz); }

}  // namespace sirvane
