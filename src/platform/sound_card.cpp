/*
 * Plays the card's ports as sound, producing frames only when something asks for them. A write
 * that can change the sound first renders up to its own time with the old state, so the change is
 * heard from the right frame on. Rendering works in blocks: DAC level and chip output are summed,
 * scaled by the card levels, passed through the DC blockers and given to the host.
 */
#include "platform/sound_card.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/machine.h"
#include "platform/ports.h"

namespace sirvane {
namespace {

constexpr uint16_t kFmIndex0 = port::kFmDefaultBase;
constexpr uint16_t kFmData0 = port::kFmDefaultBase + 1;
constexpr uint16_t kFmIndex1 = port::kFmDefaultBase + 2;
constexpr uint16_t kFmData1 = port::kFmDefaultBase + 3;
constexpr uint8_t kCardReady = 0x00;  // bit 7 clear: ready for a byte

// The first frame that starts at or after show time `t`.
int64_t FrameAt(ShowTime t, int rateHz) {
  // The product needs 128 bits: at 44,100 Hz it would exceed 64 bits after about 58 minutes of
  // show time.
  return static_cast<int64_t>(static_cast<__int128>(t) * rateHz / kUnitsPerSecond);
}

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }

}  // namespace

// The chips and DC blockers are built from sampleRateHz_, so it must stay declared before them;
// the lower bound keeps the rate above zero.
SoundCard::SoundCard(OplCore core, int sampleRateHz)
    : sampleRateHz_(std::max(sampleRateHz, 1)),
      chips_{Opl2Chip(core, sampleRateHz_), Opl2Chip(core, sampleRateHz_)},
      dcBlockers_{DcBlocker(sampleRateHz_), DcBlocker(sampleRateHz_)},
      mix_(2 * kBlockFrames),
      chipFrames_(2 * kBlockFrames),
      output_(2 * kBlockFrames) {}

bool SoundCard::Out(uint16_t port, uint8_t value, ShowTime now, HostLink* host) {
  switch (port) {
    case kFmIndex0: chips_[0].WriteIndex(value); return true;
    case kFmIndex1: chips_[1].WriteIndex(value); return true;
    case kFmData0: WriteFm(0, value, now, host); return true;
    case kFmData1: WriteFm(1, value, now, host); return true;
    case port::kCardCommand:
      RenderTo(now, host);
      WriteCommand(value);
      return true;
    case port::kCardMode:  // stereo or mono: the mix is the same either way
      return true;
    case port::kVoiceData:
      RenderTo(now, host);
      dac_ = value;
      return true;
    case port::kOutputLevel:
      RenderTo(now, host);
      voiceLevel_ = value;
      return true;
    default: return false;
  }
}

std::optional<uint8_t> SoundCard::In(uint16_t port, ShowTime now) const {
  switch (port) {
    case kFmIndex0: return chips_[0].Status(now);
    case kFmIndex1: return chips_[1].Status(now);
    case port::kCardCommand: return kCardReady;
    default: return std::nullopt;
  }
}

void SoundCard::WriteFm(int chip, uint8_t value, ShowTime now, HostLink* host) {
  RenderTo(now, host);
  // 2 * chip is the bank's offset from the base port: 0 for 0x388, 2 for 0x38A.
  if (host) host->OnFmWrite(now, 2 * chip, chips_[chip].Index(), value);
  chips_[chip].WriteData(value, now);
}

void SoundCard::WriteCommand(uint8_t value) {
  // A pending level is checked first, so in the sequence 0x41, 0x42 the second byte is the left
  // level, not a new command.
  if (levelCommand_ == 0x41) {
    leftLevel_ = value;
    levelCommand_ = 0;
  } else if (levelCommand_ == 0x42) {
    rightLevel_ = value;
    levelCommand_ = 0;
  } else if (value == 0x41 || value == 0x42) {
    levelCommand_ = value;
  }
}

int32_t SoundCard::DacSample() const {
  // With 0x0F four eighths remain, so a DAC byte of 0xFF gives 127 * 256 * 4 / 8 = 16256; 0xFF as
  // level mutes the DAC.
  const int eighthsLeft = 8 - std::popcount(voiceLevel_);
  return (static_cast<int32_t>(dac_) - 128) * 256 * eighthsLeft / 8;
}

void SoundCard::RenderTo(ShowTime now, HostLink* host) {
  const int64_t target = FrameAt(now, sampleRateHz_);
  if (host == nullptr || !host->WantsAudio()) {
    // With no listener the frames count as done, so a host that wants audio later gets no backlog.
    framesRendered_ = std::max(framesRendered_, target);
    return;
  }
  const bool exact = host->NeedsExactSound();
  while (framesRendered_ < target) {
    // The buffers hold one block, so 2500 due frames go out as 1024, 1024 and 452.
    const size_t frames = static_cast<size_t>(std::min<int64_t>(target - framesRendered_, kBlockFrames));
    MixBlock(frames, exact);
    framesRendered_ += static_cast<int64_t>(frames);
    host->OnAudio(output_.data(), frames, sampleRateHz_);
  }
}

void SoundCard::MixBlock(size_t frames, bool exact) {
  const size_t samples = 2 * frames;
  const int32_t dac = DacSample();
  bool sounding = dac != 0;
  std::fill_n(mix_.begin(), samples, dac);
  for (Opl2Chip& chip : chips_) {
    // A chip at rest is skipped to save work unless the host needs exact sound; one that never
    // started is always skipped.
    if (!chip.Started() || (!exact && chip.AtRest())) continue;
    chip.Generate(chipFrames_.data(), frames);
    for (size_t i = 0; i < samples; ++i) mix_[i] += chipFrames_[i];
    sounding = true;
  }
  // The blockers must have settled as well, or the tail they are still letting out would be cut
  // off.
  if (!sounding && dcBlockers_[0].AtRest() && dcBlockers_[1].AtRest()) {
    std::fill_n(output_.begin(), samples, int16_t{0});
    return;
  }
  for (size_t i = 0; i < samples; i += 2) {
    const auto left = static_cast<double>(static_cast<int64_t>(mix_[i]) * leftLevel_ / 255);
    const auto right = static_cast<double>(static_cast<int64_t>(mix_[i + 1]) * rightLevel_ / 255);
    // Clamping comes last, so a sum beyond 16 bits clips instead of wrapping round.
    output_[i] = Clamp16(std::llround(dcBlockers_[0].Pass(left)));
    output_[i + 1] = Clamp16(std::llround(dcBlockers_[1].Pass(right)));
  }
}

}  // namespace sirvane
