// Reduces an expression tree to its root: every operator node becomes the value it computes.
#pragma once

#include "expression/expression_error.h"
#include "expression/node_pool.h"

namespace sirvane {

// Left subtree first, then right, then the operation; the operand nodes go back to the pool
// as soon as their operator has its value.
ExpressionError EvaluateTree(NodePool& pool, NodeRef root);

}  // namespace sirvane
