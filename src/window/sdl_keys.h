// Keys of the window as BIOS key words.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sirvane {

// The key word of a key press that types no text: named keys (Enter, Esc, arrows, F1..F10,
// ...), and letters or digits held with Ctrl or Alt. Nothing for keys that come as text.
std::optional<uint16_t> KeyWordOfKeyPress(const SDL_Keysym& key);

// The key words of typed text (UTF-8 from SDL); characters beyond ASCII type nothing.
std::vector<uint16_t> KeyWordsOfText(std::string_view utf8);

}  // namespace sirvane
