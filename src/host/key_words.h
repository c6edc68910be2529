// BIOS key words (scan code high, character low) for characters and named keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/bios_keys.h"

namespace sirvane {

// The key word a US keyboard gives for a printable ASCII character (32..126) or for
// Enter, Tab, Backspace and Esc; nothing for other bytes.
std::optional<uint16_t> KeyWordForCharacter(char c);

// The key word of a key name: space, enter, esc, backspace, left, right, up, down, pgup,
// pgdown, ins, del, f1..f10 (letters in any case).
std::optional<uint16_t> KeyWordForName(std::string_view name);

// A character's key held with Ctrl or Alt: Ctrl+letter gives the control character,
// Alt+letter, digit or symbol the scan code alone; nothing otherwise (letters unshifted).
std::optional<uint16_t> KeyWordForHeldCharacter(char c, bool ctrl, bool alt);

// The scan code of the key that types a letter, digit or symbol (for Ctrl and Alt codes).
std::optional<uint8_t> ScanCodeOf(char c);

}  // namespace sirvane
