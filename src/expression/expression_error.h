// The evaluator's failures and their messages; an error ends the evaluation at its entry.
#pragma once

#include <cstdint>
#include <string_view>

namespace sirvane {

enum class ExpressionError : uint8_t {
  None = 0,
  UnexpectedOperator,
  OperandExpected,
  TextAfterGroup,
  ConditionResult,
  OperatorWordPlacement,
  ExponentDigits,
  HexadecimalOverflow,
  NoHexadecimalDigit,
  OctalOverflow,
  NoOctalDigit,
  OpeningParenthesisExpected,
  ClosingParenthesisExpected,
  UnexpectedCharacter,
  BufferFull,
  IntegerOverflow,
  UnexpectedDataType,
  DivisionByZero,
  GroupsTooDeep,  // ours: the parser's recursion is bounded
};

// The message written on standard error for an error.
std::string_view ErrorMessage(ExpressionError error);

constexpr bool Failed(ExpressionError error) { return error != ExpressionError::None; }

}  // namespace sirvane
