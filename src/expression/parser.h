// The expression parser: operands and operators into a tree by level, groups evaluated at once.
#pragma once

#include <cstdint>

#include "expression/expression_error.h"
#include "expression/expression_text.h"
#include "expression/group_ends.h"
#include "expression/node_pool.h"
#include "expression/values.h"
#include "language/variables.h"

namespace sirvane {

inline constexpr int kMaxGroupDepth = 1000;

struct Parser {
  NodePool& pool;
  const VariableTables& vars;
  ExpressionText text;
  GroupEnds& groups;             // of this text: scanned at its first group
  int groupDepth = 0;            // groups open around the read position
  bool variableRead = false;     // a variable's value went into the result
  NumericVariableSet read = {};  // which variables
};

// Parses the expression at the read position for a requested type (Integer or Double),
// evaluates it and converts its value; `result` is the one node that holds it. With
// `wholeText` (a group) the text must be used up to its NUL.
ExpressionError ParseExpression(Parser& p, ValueType requested, bool wholeText, NodeRef& result);

}  // namespace sirvane
