// BIOS key words (scan code high, character low) for characters and named keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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
inline constexpr uint16_t kKeyF1 = 0x3B00;  // F1..F10 follow on: 0x3B00..0x4400

// The key word a US keyboard gives for a printable ASCII character (32..126) or for
// Enter, Tab, Backspace and Esc; nothing for other bytes.
std::optional<uint16_t> KeyWordForCharacter(char c);

// The key word of a key name: space, enter, esc, backspace, left, right, up, down, pgup,
// pgdown, ins, del, f1..f10 (letters in any case).
std::optional<uint16_t> KeyWordForName(std::string_view name);

// The scan code of the key that types a letter, digit or symbol (for Ctrl and Alt codes).
std::optional<uint8_t> ScanCodeOf(char c);

}  // namespace sirvane
