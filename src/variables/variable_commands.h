// The rows of the variable commands and of the assignment lines.
#pragma once

#include <span>

#include "language/command_row.h"

namespace sirvane {

std::span<const CommandRow> VariableCommandRows();
std::span<const AssignmentRow> AssignmentRows();  // "$", "%", "!", "#", in the order they are tested

}  // namespace sirvane
