// The rows of the interpreter's own words: labels, chaining, "set" and "undo".
#pragma once

#include <span>

#include "language/command_row.h"

namespace sirvane {

std::span<const CommandRow> InterpreterCommandRows();

}  // namespace sirvane
