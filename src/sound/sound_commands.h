// The rows of the sound commands and of the sound keys of "set".
#pragma once

#include <span>

#include "language/command_row.h"

namespace sirvane {

std::span<const CommandRow> SoundCommandRows();
std::span<const SetKeyRow> SoundSetKeyRows();

}  // namespace sirvane
