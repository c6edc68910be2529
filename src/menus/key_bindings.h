// Key bindings: "onkey" binds a key to a label, and the dispatcher jumps when a bound key was pressed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "menus/menu_context.h"

namespace sirvane {

inline constexpr std::string_view kClearBindings = "clear";  // the key name of "onkey" that removes every binding

struct KeyName {
  std::string_view name;
  uint16_t code;
};

// The named keys of "onkey" (a single character names its own key besides).
std::span<const KeyName> KeyNameTable();

// The code "onkey" gives a key name: a named key (case ignored) by its key word or
// character, a single character by its own code (case kept), anything else 0.
uint16_t KeyCodeOfName(std::string_view name);

// The key names of more than one character, as "onkey" knows them.
std::span<const std::string_view> KeyNameWords();

// "onkey": binds the key to the target label, or with kClearBindings removes every binding. An
// unknown key name is bound to code 0 with a warning; a binding past the 26 slots is
// refused with a warning.
void OnKeyCommand(MenuContext& rt);

// End of a line with bindings: a key in LastKey (a character key by its character, an
// extended key by its whole word) jumps to the first binding of that code and takes the line.
void DispatchKeyBindings(MenuContext& rt);

}  // namespace sirvane
