// The evaluator's read position in the line, and the character classes of expressions.
#pragma once

#include <cstdint>

namespace sirvane {

// The line is read in place up to its NUL; a group's end is marked with a NUL as well.
struct ExpressionText {
  char* text = nullptr;
  int32_t pos = 0;

  char At(int32_t offset = 0) const { return text[pos + offset]; }
  bool AtEnd() const { return text[pos] == '\0'; }
};

constexpr bool IsExpressionBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline void SkipExpressionBlanks(ExpressionText& t) {
  while (IsExpressionBlank(t.At())) ++t.pos;
}

}  // namespace sirvane
