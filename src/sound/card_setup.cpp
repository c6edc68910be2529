#include "sound/card_setup.h"

#include <algorithm>
#include <ostream>

#include "platform/ports.h"
#include "sound/fm_tables.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

// Status ports probed in order; each is also the base chosen when it answers.
constexpr uint16_t kProbePorts[] = {0x238, 0x258, 0x278};

// Polls of the card's busy bit before a byte is sent anyway (an absent card reads 0xFF).
constexpr int kBusyPollBound = 65536;

// Register 4 = 0x60, then 0x80, at FmBase with the probe's own pauses.
void ResetTimerFlags(SoundContext& rt) {
  Machine& m = rt.machine;
  const uint16_t base = rt.sound.FmBase;
  for (uint8_t value : {uint8_t{0x60}, uint8_t{0x80}}) {
    InterruptsOff pair(m);
    m.Out(base, 4);
    m.Pause(21);
    m.Out(static_cast<uint16_t>(base + 1), value);
    m.Pause(51);
  }
}

// Waits for bit 7 of the command port to clear; false when the bound ran out.
bool WaitCardReady(Machine& m) {
  for (int poll = 0; poll < kBusyPollBound; ++poll)
    if ((m.In(port::kCardCommand) & 0x80) == 0) return true;
  return false;
}

// Pause 800 counts, wait for the card, send the byte; false when the card stayed busy.
bool SendCardCommand(Machine& m, uint8_t byte) {
  m.Pause(800);
  const bool ready = WaitCardReady(m);
  m.Out(port::kCardCommand, byte);
  return ready;
}

void ReportBusyCard(SoundContext& rt, const char* key) {
  rt.machine.StandardError() << "sirvane: the sound card stayed busy (port 0x22C) during \"set " << key
                             << "\"; its bytes were sent anyway\n";
}

}  // namespace

void DetectCard(SoundContext& rt) {
  SoundCells& s = rt.sound;
  s.RegisterBank = 0;
  if (!s.cardDetectedOnce) {
    s.cardDetectedOnce = true;
    s.CardReady = 1;
  }
  ResetTimerFlags(rt);
  for (uint16_t probe : kProbePorts) {
    if ((rt.machine.In(probe) & 0xE0) == 0) {
      s.FmBase = probe;
      s.CardReady = 1;
      break;
    }
  }
  ResetTimerFlags(rt);
}

void SetOutputLevel(SoundContext& rt, int16_t value) {
  const uint8_t level = static_cast<uint8_t>(std::min(value & 0x7F, 8));
  rt.sound.OutputLevel = level;
  rt.machine.Out(port::kOutputLevel, OutputLevelTable[level]);
}

void SetStereo(SoundContext& rt) {
  Machine& m = rt.machine;
  rt.sound.BankSplit = 0;
  m.Out(port::kCardMode, 0x16);
  bool ready = true;
  for (uint8_t byte : {uint8_t{0x45}, uint8_t{0x40}, uint8_t{0xD8}, uint8_t{0x49}, uint8_t{0x01}})
    ready = SendCardCommand(m, byte) && ready;
  if (!ready) ReportBusyCard(rt, "stereo");
}

void SetMono(SoundContext& rt) {
  Machine& m = rt.machine;
  rt.sound.BankSplit = 1;
  if (!SendCardCommand(m, 0x44)) ReportBusyCard(rt, "mono");
  m.Out(port::kCardMode, 0x06);
}

}  // namespace sirvane
