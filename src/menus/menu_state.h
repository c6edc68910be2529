// Menu slots and key bindings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane {

inline constexpr size_t kKeyBindingSlots = 26;  // a further "onkey" is refused

struct KeyBinding {
  uint16_t code = 0;
  std::string target;  // kept whole, so that it finds a label of any length
};

struct MenuCells {
  std::array<std::string, 11> MenuEntries;  // slots 0 to 10; texts kept whole
  std::vector<KeyBinding> KeyBindings;      // at most kKeyBindingSlots
};

}  // namespace sirvane
