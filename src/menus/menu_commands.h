// The rows of "selectf", "select" and "onkey".
#pragma once

#include <span>

#include "language/row_body.h"

namespace sirvane {

struct MenuContext;

std::span<const CommandRowOn<MenuContext>> MenuCommandRows();

}  // namespace sirvane
