/*
 * Tries a key name against the table of named keys, then F1 to F10, then as a single ASCII
 * character. The first match wins; other names of several bytes give nullopt.
 */
#include "web/page_keys.h"

#include <array>
#include <cctype>

#include "host/key_words.h"

namespace sirvane {

namespace {

struct PageKey {
  std::string_view name;
  uint16_t word;
};

constexpr std::array<PageKey, 14> kPageKeys{{
    {"Enter", kKeyEnter},
    {"Escape", kKeyEsc},
    {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
    {"ArrowLeft", kKeyLeft},
    {"ArrowRight", kKeyRight},
    {"ArrowUp", kKeyUp},
    {"ArrowDown", kKeyDown},
    {"PageUp", kKeyPgUp},
    {"PageDown", kKeyPgDown},
    {"Insert", kKeyIns},
    {"Delete", kKeyDel},
    {"Home", kKeyHome},
    {"End", kKeyEnd},
}};

// "F1".."F10".
std::optional<uint16_t> FunctionKey(std::string_view name) {
  // The letter "F" alone is too short here and goes on to the character step.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  int number = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 10) return std::nullopt;
  // The key's number counts in the high byte: F3 adds 2 << 8, which is 0x0200.
  return static_cast<uint16_t>(kKeyF1 + ((number - 1) << 8));
}

}  // namespace

std::optional<uint16_t> KeyWordOfPageKey(std::string_view name, bool ctrl, bool alt) {
  for (const PageKey& key : kPageKeys) {
    if (key.name == name) return key.word;
  }
  if (const auto function = FunctionKey(name)) return function;
  // A typed character beyond ASCII is several bytes in UTF-8, so the length already rules it out.
  if (name.size() != 1 || static_cast<unsigned char>(name[0]) >= 0x80) return std::nullopt;
  // The window sees the letter of a held key unshifted.
  if (ctrl || alt) return KeyWordForHeldCharacter(static_cast<char>(std::tolower(name[0])), ctrl, alt);
  return KeyWordForCharacter(name[0]);
}

}  // namespace sirvane
