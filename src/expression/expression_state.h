// The evaluator's working storage: a fixed pool of expression-tree cells.
#pragma once

#include "expression/node_pool.h"

namespace sirvane {

struct ExpressionState {
  sirvane::NodePool NodePool;
};

}  // namespace sirvane
