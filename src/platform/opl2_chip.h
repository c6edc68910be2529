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
  // Renders `frames` frames of interleaved stereo.
  void Generate(int16_t* stereo, size_t frames);
  // At rest: no key is on and every operator's envelope has run out, so the chip stays
  // silent until its next register write. Leaving it unrendered until then changes only the
  // phase of its free-running counters.
  bool AtRest() const { return atRest_; }

 private:
  // An OPL2 plays sine until register 1 bit 5 is set. The cores differ here (the OPL3 cores
  // play any waveform, the YM3812 core drops a waveform written while the bit is clear), so
  // every core gets the waveform registers only while the bit is set: they are held back
  // until then, replayed when it is set, and replaced by sine when it is cleared.
  void WriteWaveSelect(uint8_t value);
  void WriteWaveform(uint8_t reg, uint8_t value);
  void WriteKeys(uint8_t reg, uint8_t value);
  bool AnyKeyOn() const { return channelKeys_ != 0 || rhythmKeys_ != 0; }

  std::unique_ptr<OplEmulator> emulator_;
  bool waveSelectEnabled_ = false;
  std::array<uint8_t, 32> waveforms_{};  // registers 0xE0..0xFF as written
  OplTimers timers_;
  uint8_t index_ = 0;
  bool started_ = false;
  uint16_t channelKeys_ = 0;  // bit n: the key-on bit of channel n (registers 0xB0..0xB8)
  uint8_t rhythmKeys_ = 0;    // the percussion key bits of register 0xBD while rhythm mode is on
  bool atRest_ = false;
};

}  // namespace sirvane
