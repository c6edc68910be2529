// Menu slots and key bindings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sirvane {

struct KeyBinding {
  uint16_t code = 0;
  std::string target;
};

struct MenuCells {
  std::array<std::string, 11> MenuEntries;  // slots 0 to 10
  std::vector<KeyBinding> KeyBindings;
};

}  // namespace sirvane
