#include "platform/opl2_chip.h"

namespace sirvane {

namespace {
constexpr uint8_t kWaveSelectRegister = 0x01;
constexpr uint8_t kWaveSelectEnable = 0x20;
constexpr uint8_t kFirstWaveform = 0xE0;
}  // namespace

Opl2Chip::Opl2Chip(OplCore core, int rateHz) : emulator_(MakeOplEmulator(core, rateHz)) {}

void Opl2Chip::WriteData(uint8_t value, ShowTime now) {
  started_ = true;
  timers_.Write(index_, value, now);
  if (index_ == kWaveSelectRegister) {
    WriteWaveSelect(value);
  } else if (index_ >= kFirstWaveform) {
    WriteWaveform(index_, value);
  } else {
    emulator_->Write(index_, value);
  }
}

void Opl2Chip::WriteWaveSelect(uint8_t value) {
  emulator_->Write(kWaveSelectRegister, value);
  const bool enabled = value & kWaveSelectEnable;
  if (enabled == waveSelectEnabled_) return;
  waveSelectEnabled_ = enabled;
  for (size_t i = 0; i < waveforms_.size(); ++i) {
    emulator_->Write(static_cast<uint8_t>(kFirstWaveform + i), enabled ? waveforms_[i] : 0);
  }
}

void Opl2Chip::WriteWaveform(uint8_t reg, uint8_t value) {
  waveforms_[reg - kFirstWaveform] = value;
  if (waveSelectEnabled_) emulator_->Write(reg, value);
}

}  // namespace sirvane
