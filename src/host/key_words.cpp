/*
 * Translates characters and key names into BIOS key words, with the scan code in the high byte and
 * the character code in the low one. A scan code is not stored for each character but follows from
 * its place in a keyboard row, which both character lookups rely on; names have a table of their
 * own.
 */
#include "host/key_words.h"

#include <array>
#include <cctype>
#include <string>

namespace sirvane {

namespace {

// Each row of a US keyboard: the unshifted and the shifted characters, in key order from
// the given scan code.
struct KeyRow {
  uint8_t firstScan;
  std::string_view plain;
  std::string_view shifted;
};

constexpr std::array<KeyRow, 5> kRows{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
}};

struct NamedKey {
  std::string_view name;
  uint16_t word;
};

constexpr std::array<NamedKey, 12> kNamedKeys{{
    {"space", kKeySpace},
    {"enter", kKeyEnter},
    {"esc", kKeyEsc},
    {"backspace", kKeyBackspace},
    {"left", kKeyLeft},
    {"right", kKeyRight},
    {"up", kKeyUp},
    {"down", kKeyDown},
    {"pgup", kKeyPgUp},
    {"pgdown", kKeyPgDown},
    {"ins", kKeyIns},
    {"del", kKeyDel},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<uint8_t> ScanCodeOf(char c) {
  for (const KeyRow& row : kRows) {
    for (size_t i = 0; i < row.plain.size(); ++i) {
      // One index serves both strings, so they must be equally long. 'd' and 'D' are at place 2 of
      // the row from 0x1E, hence 0x20.
      if (row.plain[i] == c || row.shifted[i] == c) return static_cast<uint8_t>(row.firstScan + i);
    }
  }
  return std::nullopt;
}

std::optional<uint16_t> KeyWordForCharacter(char c) {
  // These control characters are in no row, so they are settled before the scan code lookup.
  switch (c) {
    case '\r':
    case '\n': return kKeyEnter;
    case '\t': return kKeyTab;
    case '\b': return kKeyBackspace;
    case '\x1B': return kKeyEsc;
    default: break;
  }
  const auto scan = ScanCodeOf(c);
  if (!scan) return std::nullopt;
  // 'a' gives 0x1E61 and 'A' 0x1E41: same key, different low byte.
  return static_cast<uint16_t>(*scan << 8 | static_cast<uint8_t>(c));
}

std::optional<uint16_t> KeyWordForName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == lower) return key.word;
  }
  for (int n = 1; n <= 10; ++n) {
    // Each further function key adds one to the scan code: f3 is kKeyF1 + 0x0200.
    if (lower == std::string("f").append(std::to_string(n))) return static_cast<uint16_t>(kKeyF1 + ((n - 1) << 8));
  }
  return std::nullopt;
}

std::optional<uint16_t> KeyWordForHeldCharacter(char c, bool ctrl, bool alt) {
  if (!ctrl && !alt) return std::nullopt;
  const auto scan = ScanCodeOf(c);
  if (!scan) return std::nullopt;
  // Alt wins when both are held, and leaves the low byte 0: Alt+a is 0x1E00.
  if (alt) return static_cast<uint16_t>(*scan << 8);
  // Ctrl gives the letter's number, so Ctrl+c is 0x2E03; capitals, digits and signs give nothing.
  if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(*scan << 8 | (c - 'a' + 1));
  return std::nullopt;
}

}  // namespace sirvane
