// The evaluator's working storage: a fixed pool of expression-tree cells.
#pragma once

#include <cstdint>

namespace sirvane {

struct ExpressionState {};

}  // namespace sirvane
