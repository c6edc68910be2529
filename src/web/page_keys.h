// The BIOS key word of a key pressed on the page, as the window maps its keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sirvane {

// `name` is the browser's name of the key (KeyboardEvent.key: "Enter", "ArrowUp", "F1",
// or the character typed, shift applied); Ctrl and Alt as held.
std::optional<uint16_t> KeyWordOfPageKey(std::string_view name, bool ctrl, bool alt);

}  // namespace sirvane
