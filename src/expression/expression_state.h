// The evaluator's working storage: a fixed pool of expression-tree cells.
#pragma once

#include "expression/group_ends.h"
#include "expression/node_pool.h"
#include "language/variables.h"

namespace sirvane {

struct ExpressionState {
  sirvane::NodePool NodePool;
  GroupEnds groups;                  // kept between evaluations, so its storage is reused
  bool variableRead = false;         // the last evaluation read a variable (up to where it ended)
  NumericVariableSet variablesRead;  // which ones
};

}  // namespace sirvane
