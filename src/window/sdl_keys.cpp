/*
 * Turns SDL key presses and typed text into 16-bit key words, scan code in the high byte and
 * character in the low one. A key press is tried as a named key first, then as a Ctrl or Alt
 * combination. Plain characters yield nothing there and are left to KeyWordsOfText.
 */
#include "window/sdl_keys.h"

#include "host/key_words.h"

namespace sirvane {

namespace {

std::optional<uint16_t> NamedKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_ESCAPE: return kKeyEsc;
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_PAGEUP: return kKeyPgUp;
    case SDLK_PAGEDOWN: return kKeyPgDown;
    case SDLK_INSERT: return kKeyIns;
    case SDLK_DELETE: return kKeyDel;
    case SDLK_HOME: return 0x4700;
    case SDLK_END: return 0x4F00;
    default: break;
  }
  // The scan code rises by one per function key: F3 is kKeyF1 + 0x0200.
  if (code >= SDLK_F1 && code <= SDLK_F10) return static_cast<uint16_t>(kKeyF1 + ((code - SDLK_F1) << 8));
  return std::nullopt;
}

// Ctrl+letter gives the control character, Alt+letter or digit the scan code alone.
std::optional<uint16_t> HeldKey(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  if (!ctrl && !alt) return std::nullopt;
  // SDL's codes for keys without a character lie above this, and the cast would cut them to a
  // wrong char.
  if (key.sym > 0x7F) return std::nullopt;
  const char c = static_cast<char>(key.sym);
  const auto scan = ScanCodeOf(c);
  if (!scan) return std::nullopt;
  // Tested before Ctrl, so Alt wins when both are held.
  if (alt) return static_cast<uint16_t>(*scan << 8);
  // Ctrl+A puts 1 in the low byte, Ctrl+Z 26.
  if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(*scan << 8 | (c - 'a' + 1));
  return std::nullopt;
}

}  // namespace

std::optional<uint16_t> KeyWordOfKeyPress(const SDL_Keysym& key) {
  if (const auto named = NamedKey(key.sym)) return named;
  return HeldKey(key);
}

std::vector<uint16_t> KeyWordsOfText(std::string_view utf8) {
  std::vector<uint16_t> words;
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) continue;  // a byte of a character beyond ASCII
    if (const auto word = KeyWordForCharacter(c)) words.push_back(*word);
  }
  return words;
}

}  // namespace sirvane
