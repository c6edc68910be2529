// The sound card on the port bus: its two OPL2 chips, its command, mode, DAC and level ports, and the mixer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dc_blocker.h"
#include "platform/host_link.h"
#include "platform/opl2_chip.h"
#include "platform/show_time.h"

namespace sirvane {

enum class OplCore;

// The FM chip answers at 0x388 only: one OPL2 per register bank, 0x388/0x389 and 0x38A/0x38B.
// Nothing answers at the other bases a show may probe (0x238, 0x258, 0x278), so those status
// reads give 0xFF and the show keeps 0x388.
class SoundCard {
 public:
  static constexpr uint8_t kStartLevel = 150;  // both card levels at power-on

  SoundCard(OplCore core, int sampleRateHz);

  // A write to one of the card's ports at show time `now`; false when no device answers there.
  bool Out(uint16_t port, uint8_t value, ShowTime now, HostLink* host);
  // A read; nullopt when no device answers there.
  std::optional<uint8_t> In(uint16_t port, ShowTime now) const;
  // Renders every frame that starts before `now` and hands the frames to the host.
  void RenderTo(ShowTime now, HostLink* host);
  int SampleRateHz() const { return sampleRateHz_; }

 private:
  static constexpr size_t kBlockFrames = 1024;

  void WriteFm(int chip, uint8_t value, ShowTime now, HostLink* host);
  void WriteCommand(uint8_t value);
  void MixBlock(size_t frames, bool exact);
  int32_t DacSample() const;

  int sampleRateHz_;
  std::array<Opl2Chip, 2> chips_;
  uint8_t leftLevel_ = kStartLevel;
  uint8_t rightLevel_ = kStartLevel;
  uint8_t levelCommand_ = 0;   // 0x41 or 0x42 when the next command byte is a level
  uint8_t dac_ = 0x80;         // unsigned 8-bit; 0x80 is silence
  uint8_t voiceLevel_ = 0x00;  // each set bit takes an eighth off the DAC
  int64_t framesRendered_ = 0;
  std::array<DcBlocker, 2> dcBlockers_;  // left, right
  std::vector<int32_t> mix_;
  std::vector<int16_t> chipFrames_;
  std::vector<int16_t> output_;
};

}  // namespace sirvane
