// The rows of the variable commands and of the assignment lines.
#pragma once

#include <span>

#include "language/row_body.h"

namespace sirvane {

struct ExpressionContext;

std::span<const CommandRowOn<ExpressionContext>> VariableCommandRows();
std::span<const AssignmentRowOn<ExpressionContext>>
AssignmentRows();  // "$", "%", "!", "#", in the order they are tested

}  // namespace sirvane
