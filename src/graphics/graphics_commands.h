// The rows of the graphics commands and of the graphics keys of "set".
#pragma once

#include <span>

#include "language/row_body.h"

namespace sirvane {

struct GraphicsContext;

std::span<const CommandRowOn<GraphicsContext>> GraphicsCommandRows();
std::span<const SetKeyRowOn<GraphicsContext>> GraphicsSetKeyRows();

}  // namespace sirvane
