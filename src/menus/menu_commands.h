// The rows of "selectf", "select" and "onkey".
#pragma once

#include <span>

#include "language/command_row.h"

namespace sirvane {

std::span<const CommandRow> MenuCommandRows();

}  // namespace sirvane
