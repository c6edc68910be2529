#include "sound/fm_driver.h"

#include "engine/runtime.h"
#include "platform/ports.h"
#include "sound/fm_tables.h"

namespace sirvane {

void WriteFmRegister(Runtime& rt, uint8_t reg, uint8_t value) {
  Machine& m = rt.machine;
  InterruptsOff pair(m);
  const uint16_t base = static_cast<uint16_t>(rt.sound.FmBase + (rt.sound.BankSplit ? rt.sound.RegisterBank : 0));
  m.Out(base, reg);
  m.Pause(31);
  m.Out(static_cast<uint16_t>(base + 1), value);
  m.Pause(51);
}

void SilenceChip(Runtime& rt) {
  Machine& m = rt.machine;
  for (uint8_t bank : {uint8_t{0}, uint8_t{2}}) {
    rt.sound.RegisterBank = bank;
    WriteFmRegister(rt, 0xBD, static_cast<uint8_t>(rt.sound.RhythmShadow & 0xC0));
    for (uint8_t channel = 0; channel <= 8; ++channel) {
      WriteFmRegister(rt, static_cast<uint8_t>(0xA0 + channel), 0);
      m.Pause(1000);
      WriteFmRegister(rt, static_cast<uint8_t>(0xB0 + channel), 0);
      m.Pause(1000);
    }
    WriteFmRegister(rt, 0xB0, 0);
    m.Pause(1000);
    WriteFmRegister(rt, 0xB1, 0);
    m.Pause(1000);
    WriteFmRegister(rt, 0xB2, 0);
    for (int channel = 0; channel < 16; ++channel) WriteFmRegister(rt, CarrierLevelRegister(channel), 0);
    WriteFmRegister(rt, 0xBD, static_cast<uint8_t>(rt.sound.RhythmShadow & 0xE0));
  }
}

}  // namespace sirvane
