// The rows of the graphics commands and of the graphics keys of "set".
#pragma once

#include <span>

#include "language/command_row.h"

namespace sirvane {

std::span<const CommandRow> GraphicsCommandRows();
std::span<const SetKeyRow> GraphicsSetKeyRows();

}  // namespace sirvane
