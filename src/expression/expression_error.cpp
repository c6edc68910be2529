/*
 * Turns an error into its text by using the enumerator's value as a table index.
 */
#include "expression/expression_error.h"

#include <array>

namespace sirvane {

std::string_view ErrorMessage(ExpressionError error) {
  // Entries must stay in the order of ExpressionError: DivisionByZero is 17 and picks entry 17. A
  // new enumerator needs its text at the same place and a larger array size.
  static constexpr std::array<std::string_view, 19> kMessages = {
      "",
      "Unexpected operator",
      "Operand expected",
      "Expression error",
      "Unexpected condition expression",
      "Operator error",
      "Exponent error",
      "Hexadecimal constant overflow",
      "No hexadecimal digit",
      "Octal constant overflow",
      "No octal digit",
      "\"(\" expected",
      "\")\" expected",
      "Unexpected character",
      "Expression buffer full",
      "Integer overflow",
      "Unexpected data type",
      "Division by zero",
      "sirvane: groups nested more than 1000 deep",
  };
  return kMessages[static_cast<size_t>(error)];
}

}  // namespace sirvane
