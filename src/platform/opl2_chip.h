// One OPL2 chip on the port bus: its index latch, its timers' status, and an emulator core
// that is made to sound like an OPL2.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/opl_core.h"
#include "platform/opl_timers.h"
#include "platform/show_time.h"

namespace sirvane {

class Opl2Chip {
 public:
  Opl2Chip(OplCore core, int rateHz);

  void WriteIndex(uint8_t reg) { index_ = reg; }
  uint8_t Index() const { return index_; }
  // A value for the latched register, written at show time `now`.
  void WriteData(uint8_t value, ShowTime now);
  uint8_t Status(ShowTime now) const { return timers_.Status(now); }
  // A chip never written to is silent and need not be rendered.
  bool Started() const { return started_; }
  void Generate(int16_t* stereo, size_t frames) { emulator_->Generate(stereo, frames); }

 private:
  // An OPL2 plays sine until register 1 bit 5 is set. The cores differ here (the OPL3 cores
  // play any waveform, the YM3812 core drops a waveform written while the bit is clear), so
  // every core gets the waveform registers only while the bit is set: they are held back
  // until then, replayed when it is set, and replaced by sine when it is cleared.
  void WriteWaveSelect(uint8_t value);
  void WriteWaveform(uint8_t reg, uint8_t value);

  std::unique_ptr<OplEmulator> emulator_;
  bool waveSelectEnabled_ = false;
  std::array<uint8_t, 32> waveforms_{};  // registers 0xE0..0xFF as written
  OplTimers timers_;
  uint8_t index_ = 0;
  bool started_ = false;
};

}  // namespace sirvane
