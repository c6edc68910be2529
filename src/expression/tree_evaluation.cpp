/*
 * Folds an operator tree in place by recursion: operands are reduced first, so that each operator
 * finds plain values in its child nodes and then turns into a value itself.
 */
#include "expression/tree_evaluation.h"

namespace sirvane {

ExpressionError EvaluateTree(NodePool& pool, NodeRef root) {
  ExpressionNode& node = pool[root];
  if (node.IsValue()) return ExpressionError::None;
  // A missing left child marks a prefix operator, whose single operand hangs on the right.
  const bool prefix = node.left == kNoNode;
  ExpressionError e = ExpressionError::None;
  if (!prefix && Failed(e = EvaluateTree(pool, node.left))) return e;
  if (Failed(e = EvaluateTree(pool, node.right))) return e;
  Value result;
  const Value right = pool[node.right].AsValue();
  e = prefix ? ApplyPrefix(node.Op(), right, result) : ApplyBinary(node.Op(), pool[node.left].AsValue(), right, result);
  if (Failed(e)) return e;
  if (!prefix) pool.Release(node.left);
  pool.Release(node.right);
  node.Become(result);
  return ExpressionError::None;
}

}  // namespace sirvane
