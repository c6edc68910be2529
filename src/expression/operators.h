// The operators of expressions: their levels and what each computes on two values.
#pragma once

#include <array>
#include <cstdint>

#include "expression/values.h"

namespace sirvane {

enum class Operation : uint8_t {
  None = 0,
  Power,
  Negate,
  Multiply,
  Divide,
  IntegerDivide,
  Remainder,
  Add,
  Subtract,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessOrEqual,
  GreaterOrEqual,
  Not,
  And,
  Or,
  Xor,
  Eqv,
  Imp,
};

// Binding level of each operation: a lower level binds more tightly.
inline constexpr std::array<uint8_t, 21> kOperationLevels = {
    0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 7, 7, 7, 7, 7, 8, 9, 10, 10, 11, 12,
};

constexpr uint8_t LevelOf(Operation op) { return kOperationLevels[static_cast<size_t>(op)]; }

// Prefix negation and "NOT".
ExpressionError ApplyPrefix(Operation op, const Value& operand, Value& result);
// Every binary operation, after both operands are evaluated.
ExpressionError ApplyBinary(Operation op, const Value& left, const Value& right, Value& result);

}  // namespace sirvane
