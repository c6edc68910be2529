// What the show program includes for hardware access: ports, counted pauses, interrupts off/on.
#pragma once

#include "platform/machine.h"

namespace sirvane::port {

inline constexpr uint16_t kFmDefaultBase = 0x388;
inline constexpr uint16_t kCardCommand = 0x22C;  // CardCommandPort
inline constexpr uint16_t kCardMode = 0x22F;     // CardModePort
inline constexpr uint16_t kVoiceData = 0x38C;    // VoiceDataPort
inline constexpr uint16_t kOutputLevel = 0x38E;  // OutputLevelPort
inline constexpr uint16_t kTimerCounter0 = 0x40;
inline constexpr uint16_t kTimerControl = 0x43;

}  // namespace sirvane::port
