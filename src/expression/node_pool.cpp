/*
 * Hands out returned cells first and then the untouched tail of the array, so a rebuild only
 * resets two indices.
 */
#include "expression/node_pool.h"

namespace sirvane {

void NodePool::Rebuild() {
  freeHead_ = kNoNode;
  untouched_ = 0;
}

NodeRef NodePool::Allocate() {
  NodeRef ref = freeHead_;
  if (ref != kNoNode) {
    freeHead_ = (*this)[ref].left;
  } else if (untouched_ < kNodePoolSize) {
    ref = untouched_++;
  } else {
    return kNoNode;
  }
  ExpressionNode& node = (*this)[ref];
  // Clears the free-list link held in `left`; `code` and `number` keep old contents until the
  // caller sets them.
  node.left = node.right = kNoNode;
  return ref;
}

void NodePool::Release(NodeRef ref) {
  (*this)[ref].left = freeHead_;
  freeHead_ = ref;
}

}  // namespace sirvane
