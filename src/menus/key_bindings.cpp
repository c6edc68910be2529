/*
 * Keeps a list of bound keys and turns a pressed key into a jump. OnKeyCommand resolves a key name
 * through KeyCodeOfName and appends the code and its label; DispatchKeyBindings reduces LastKey to
 * the same form and searches that list, so both sides must agree on the codes.
 */
#include "menus/key_bindings.h"

#include <array>
#include <ostream>
#include <string>

#include "language/arguments.h"
#include "language/keywords.h"
#include "language/labels.h"
#include "language/script_location.h"
#include "menus/menu_context.h"
#include "menus/menu_state.h"

namespace sirvane {

namespace {

// Extended keys keep their whole word, whose low byte is zero, but esc is its character: dispatch
// reduces 0x011B to 0x1B (27), so the whole word here would never match.
constexpr std::array<KeyName, 19> KeyNames{{
    {"<-", 0x4B00},   {"->", 0x4D00},  {"up", 0x4800},  {"down", 0x5000}, {"pgdown", 0x5100},
    {"pgup", 0x4900}, {"esc", 27},     {"f1", 0x3B00},  {"f2", 0x3C00},   {"f3", 0x3D00},
    {"f4", 0x3E00},   {"f5", 0x3F00},  {"f6", 0x4000},  {"f7", 0x4100},   {"f8", 0x4200},
    {"f9", 0x4300},   {"f10", 0x4400}, {"ins", 0x5200}, {"del", 0x5300},
}};

constexpr std::array<std::string_view, KeyNames.size()> kKeyWords = [] {
  std::array<std::string_view, KeyNames.size()> words{};
  for (size_t i = 0; i < KeyNames.size(); ++i) words[i] = KeyNames[i].name;
  return words;
}();

}  // namespace

std::span<const std::string_view> KeyNameWords() { return kKeyWords; }

std::span<const KeyName> KeyNameTable() { return KeyNames; }

uint16_t KeyCodeOfName(std::string_view name) {
  // The cast through uint8_t prevents sign extension: byte 0xE9 gives 0x00E9, not 0xFFE9.
  if (name.size() == 1) return static_cast<uint8_t>(name[0]);
  for (const KeyName& key : KeyNames) {
    if (EqualsIgnoringCase(name, key.name)) return key.code;
  }
  return 0;
}

void OnKeyCommand(MenuContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  auto& bindings = rt.menus.KeyBindings;
  if (EqualsIgnoringCase(rt.args.ArgumentWord, kClearBindings)) {
    bindings.clear();
    return;
  }
  // Copied because the next ReadText puts the label into the same ArgumentWord.
  const std::string keyName = rt.args.ArgumentWord;
  const uint16_t code = KeyCodeOfName(keyName);
  if (code == 0) WarningAt(rt) << "onkey: '" << keyName << "' names no key\n";
  ReadText(rt, rt.args.ArgumentWord);
  if (bindings.size() >= kKeyBindingSlots) {
    WarningAt(rt) << "onkey: all " << kKeyBindingSlots << " key bindings are in use; '" << keyName
                  << "' is not bound\n";
    return;
  }
  // A key bound twice keeps both entries: the later one uses up a slot, but dispatch stops at the
  // earlier one.
  bindings.push_back({code, rt.args.ArgumentWord});
}

void DispatchKeyBindings(MenuContext& rt) {
  const uint16_t lastKey = rt.script.LastKey;
  if (lastKey == kNoKey) return;
  const uint16_t key = (lastKey & 0xFF) != 0 ? static_cast<uint16_t>(lastKey & 0xFF) : lastKey;
  for (const KeyBinding& binding : rt.menus.KeyBindings) {
    if (binding.code != key) continue;
    JumpToLabel(rt, binding.target);
    rt.script.LineHandled = 1;
    return;
  }
}

}  // namespace sirvane
