// The BIOS key words (scan code high, character low) of the named keys, for the host that
// makes them and the show program that tests them.
#pragma once

#include <cstdint>

namespace sirvane {

inline constexpr uint16_t kKeyEnter = 0x1C0D;
inline constexpr uint16_t kKeySpace = 0x3920;
inline constexpr uint16_t kKeyEsc = 0x011B;
inline constexpr uint16_t kKeyBackspace = 0x0E08;
inline constexpr uint16_t kKeyTab = 0x0F09;
inline constexpr uint16_t kKeyLeft = 0x4B00;
inline constexpr uint16_t kKeyRight = 0x4D00;
inline constexpr uint16_t kKeyUp = 0x4800;
inline constexpr uint16_t kKeyDown = 0x5000;
inline constexpr uint16_t kKeyPgUp = 0x4900;
inline constexpr uint16_t kKeyPgDown = 0x5100;
inline constexpr uint16_t kKeyIns = 0x5200;
inline constexpr uint16_t kKeyDel = 0x5300;
inline constexpr uint16_t kKeyHome = 0x4700;
inline constexpr uint16_t kKeyEnd = 0x4F00;
inline constexpr uint16_t kKeyF1 = 0x3B00;  // F1..F10 follow on: 0x3B00..0x4400

}  // namespace sirvane
