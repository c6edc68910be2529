// The rows of the interpreter's own words: labels, chaining, "set" and "undo".
#pragma once

#include <span>

#include "language/row_body.h"

namespace sirvane {

struct Runtime;

std::span<const CommandRowOn<Runtime>> InterpreterCommandRows();

}  // namespace sirvane
