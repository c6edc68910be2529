// "selectf" and "select": a numbered menu of scripts, and a dialog or plain jump to a label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menus/menu_context.h"

namespace sirvane {

// The menu slot a typed word selects: its number from 1 to 10; 0, any other number and a
// word that is no number select slot 10 (which no command fills).
size_t MenuSlotOfWord(std::string_view word);

// "selectf": slots 1 to 9 from the line, a number typed with the line editor, and the chosen
// script run when its ".eb" marker file exists (labels scanned, key bindings kept); a missing
// marker is the file open error.
void SelectFileCommand(MenuContext& rt);

// "select": the YESNO or ok dialog answered by one key, or a plain jump to the named label.
void SelectCommand(MenuContext& rt);

}  // namespace sirvane
