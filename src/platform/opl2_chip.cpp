/*
 * Passes register writes to an emulator core while keeping its own record of keys and waveforms.
 * Each data write goes to the timers and the key record first, then to the core, directly or
 * through the wave select handling. The key record and the core's envelopes together decide, after
 * each rendering, whether the chip is at rest.
 */
#include "platform/opl2_chip.h"

namespace sirvane {

namespace {
constexpr uint8_t kWaveSelectRegister = 0x01;
constexpr uint8_t kWaveSelectEnable = 0x20;
constexpr uint8_t kFirstWaveform = 0xE0;
constexpr uint8_t kFirstKeyRegister = 0xB0;
constexpr uint8_t kLastKeyRegister = 0xB8;
constexpr uint8_t kKeyOn = 0x20;
constexpr uint8_t kRhythmRegister = 0xBD;
constexpr uint8_t kRhythmMode = 0x20;
constexpr uint8_t kRhythmKeys = 0x1F;
}  // namespace

Opl2Chip::Opl2Chip(OplCore core, int rateHz) : emulator_(MakeOplEmulator(core, rateHz)) {}

void Opl2Chip::WriteData(uint8_t value, ShowTime now) {
  started_ = true;
  // Any write may start a sound, so rest is withdrawn until the next Generate judges it again.
  atRest_ = false;
  timers_.Write(index_, value, now);
  WriteKeys(index_, value);
  if (index_ == kWaveSelectRegister) {
    WriteWaveSelect(value);
  } else if (index_ >= kFirstWaveform) {
    WriteWaveform(index_, value);
  } else {
    emulator_->Write(index_, value);
  }
}

void Opl2Chip::Generate(int16_t* stereo, size_t frames) {
  emulator_->Generate(stereo, frames);
  atRest_ = !AnyKeyOn() && emulator_->EnvelopesEnded();
}

void Opl2Chip::WriteKeys(uint8_t reg, uint8_t value) {
  if (reg >= kFirstKeyRegister && reg <= kLastKeyRegister) {
    const uint16_t bit = static_cast<uint16_t>(1u << (reg - kFirstKeyRegister));
    channelKeys_ = static_cast<uint16_t>((value & kKeyOn) ? channelKeys_ | bit : channelKeys_ & ~bit);
  } else if (reg == kRhythmRegister) {
    // Without the mode bit the drum keys count as off: 0x3F stores 0x1F, but 0x1F stores 0.
    rhythmKeys_ = (value & kRhythmMode) ? static_cast<uint8_t>(value & kRhythmKeys) : 0;
  }
}

void Opl2Chip::WriteWaveSelect(uint8_t value) {
  emulator_->Write(kWaveSelectRegister, value);
  const bool enabled = value & kWaveSelectEnable;
  if (enabled == waveSelectEnabled_) return;
  waveSelectEnabled_ = enabled;
  for (size_t i = 0; i < waveforms_.size(); ++i) {
    // Waveform 0 is sine; the stored values survive for the next enable.
    emulator_->Write(static_cast<uint8_t>(kFirstWaveform + i), enabled ? waveforms_[i] : 0);
  }
}

void Opl2Chip::WriteWaveform(uint8_t reg, uint8_t value) {
  waveforms_[reg - kFirstWaveform] = value;
  if (waveSelectEnabled_) emulator_->Write(reg, value);
}

}  // namespace sirvane
