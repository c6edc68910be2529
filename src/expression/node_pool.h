// The expression-tree cells: a fixed pool of 100 nodes on a free list linked through `left`.
#pragma once

#include <array>
#include <cstdint>

#include "expression/operators.h"
#include "expression/values.h"

namespace sirvane {

using NodeRef = int16_t;
inline constexpr NodeRef kNoNode = -1;
inline constexpr int kNodePoolSize = 100;

struct ExpressionNode {
  uint16_t code = 0;       // operator: level << 8 | operation; value: its ValueType
  NodeRef left = kNoNode;  // null for the prefix operators; links the free list
  NodeRef right = kNoNode;
  Number number{0};  // a value node's value

  bool IsValue() const { return (code >> 8) == 0; }
  uint8_t Level() const { return static_cast<uint8_t>(code >> 8); }
  Operation Op() const { return static_cast<Operation>(code & 0xFF); }
  Value AsValue() const { return {static_cast<ValueType>(code & 0xFF), number}; }
  void Become(const Value& v) {
    code = static_cast<uint16_t>(v.type);
    number = v.number;
  }
  void BecomeOperator(Operation op) { code = static_cast<uint16_t>(LevelOf(op) << 8 | static_cast<uint8_t>(op)); }
};

class NodePool {
 public:
  // All cells free again; done at the start of every evaluation. The cells never taken
  // since count as the tail of the free list, so a rebuild costs nothing per cell.
  void Rebuild() {
    freeHead_ = kNoNode;
    untouched_ = 0;
  }
  // The head of the free list, with no operands; kNoNode when every cell is in use.
  NodeRef Allocate() {
    NodeRef ref = freeHead_;
    if (ref != kNoNode) {
      freeHead_ = (*this)[ref].left;
    } else if (untouched_ < kNodePoolSize) {
      ref = untouched_++;
    } else {
      return kNoNode;
    }
    ExpressionNode& node = (*this)[ref];
    node.left = node.right = kNoNode;
    return ref;
  }

  void Release(NodeRef ref) {
    (*this)[ref].left = freeHead_;
    freeHead_ = ref;
  }

  ExpressionNode& operator[](NodeRef ref) { return cells_[static_cast<size_t>(ref)]; }

 private:
  std::array<ExpressionNode, kNodePoolSize> cells_{};
  NodeRef freeHead_ = kNoNode;  // cells given back
  NodeRef untouched_ = 0;       // first cell not taken since the rebuild
};

}  // namespace sirvane
