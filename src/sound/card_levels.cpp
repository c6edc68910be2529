/*
 * Moves two script-held levels and passes them to the card as selector and value bytes. Each key
 * handler pauses, changes both levels and only then sends them.
 */
#include "sound/card_levels.h"

#include <initializer_list>

#include "platform/ports.h"
#include "sound/sound_context.h"

namespace sirvane {

namespace {

constexpr uint32_t kBytePause = 200;
constexpr uint32_t kKeyPause = 5000;  // 5 ms at the standard loop rate

void SendByte(Machine& m, uint8_t value, bool pauseAfter) {
  m.Out(port::kCardCommand, value);
  if (pauseAfter) m.Pause(kBytePause);
}

}  // namespace

void SendCardLevels(SoundContext& rt) {
  Machine& m = rt.machine;
  SendByte(m, 0x41, true);
  SendByte(m, static_cast<uint8_t>(rt.script.CardLevelA & 0xFF), true);
  SendByte(m, 0x42, true);
  SendByte(m, static_cast<uint8_t>(rt.script.CardLevelB & 0xFF), false);
}

void RaiseCardLevels(SoundContext& rt) {
  rt.machine.Pause(kKeyPause);
  for (int16_t* level : {&rt.script.CardLevelA, &rt.script.CardLevelB}) {
    // The test looks at the level before the step: 244 rises to 254 and 245 stays, so no step
    // passes 255.
    if (*level < 245) *level = static_cast<int16_t>(*level + 10);
  }
  SendCardLevels(rt);
}

void LowerCardLevels(SoundContext& rt) {
  rt.machine.Pause(kKeyPause);
  for (int16_t* level : {&rt.script.CardLevelA, &rt.script.CardLevelB}) {
    // By the same test 11 falls to 1 and 10 stays.
    if (*level > 10) *level = static_cast<int16_t>(*level - 10);
  }
  SendCardLevels(rt);
}

}  // namespace sirvane
