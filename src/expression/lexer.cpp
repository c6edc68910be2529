/*
 * Turns the characters at the read position into one Operation for the parser. Letters are looked
 * up in a table of operator words, "<" and ">" look one character ahead, and the rest are matched
 * singly. Letters outside the table are no error: they yield None, so the parser can try them as a
 * variable or function name.
 */
#include "expression/lexer.h"

#include <array>
#include <string_view>

#include "language/keywords.h"

namespace sirvane {

namespace {

struct OperatorWord {
  std::string_view text;
  Operation op;
};

constexpr std::array<OperatorWord, 7> kOperatorWords = {{
    {"MOD", Operation::Remainder},
    {"NOT", Operation::Not},
    {"AND", Operation::And},
    {"OR", Operation::Or},
    {"XOR", Operation::Xor},
    {"EQV", Operation::Eqv},
    {"IMP", Operation::Imp},
}};

Operation LookUpOperatorWord(std::string_view run) {
  for (const OperatorWord& word : kOperatorWords) {
    if (EqualsIgnoringCase(run, word.text)) return word.op;
  }
  return Operation::None;
}

}  // namespace

bool IsOperatorWord(std::string_view run) { return LookUpOperatorWord(run) != Operation::None; }

namespace {

ExpressionError ReadOperatorWord(ExpressionText& t, int32_t expressionStart, Operation& op) {
  const int32_t first = t.pos;
  int32_t end = first;
  while (IsLetter(t.text[end])) ++end;
  const int32_t length = end - first;
  // The whole letter run is compared, so "ORDER" is not taken for OR; the table's words have two
  // or three letters, and other lengths skip the search.
  op = (length == 2 || length == 3) ? LookUpOperatorWord(std::string_view(t.text + first, static_cast<size_t>(length)))
                                    : Operation::None;
  if (op == Operation::None) return ExpressionError::None;
  // In "(NOT 1)" the character before the word is "(", which only the start test accepts; "5 OR3"
  // fails on the digit after the word.
  const bool blankBefore = first == expressionStart || IsExpressionBlank(t.text[first - 1]);
  if (!blankBefore || !IsExpressionBlank(t.text[end])) return ExpressionError::OperatorWordPlacement;
  t.pos = end + 1;  // the blank after the word is consumed, and still counts as the one before the next
  return ExpressionError::None;
}

// "<" takes a following "=" or ">", ">" a following "=".
Operation ReadComparison(ExpressionText& t, char first) {
  const char next = t.At();
  Operation op = first == '<' ? Operation::Less : Operation::Greater;
  if (next == '=') {
    op = first == '<' ? Operation::LessOrEqual : Operation::GreaterOrEqual;
  } else if (first == '<' && next == '>') {
    op = Operation::NotEqual;
  }
  // The second character is consumed only if it became part of the operator: "<5" leaves the 5 for
  // the operand.
  if (op != Operation::Less && op != Operation::Greater) ++t.pos;
  return op;
}

}  // namespace

ExpressionError ReadOperator(ExpressionText& t, int32_t expressionStart, Operation& op) {
  const char c = t.At();
  if (IsLetter(c)) return ReadOperatorWord(t, expressionStart, op);
  // Must come before the switch, because ReadComparison expects the position on the character
  // after "<" or ">".
  ++t.pos;
  switch (c) {
    case '^': op = Operation::Power; break;
    case '*': op = Operation::Multiply; break;
    case '/': op = Operation::Divide; break;
    case '\\': op = Operation::IntegerDivide; break;
    case '+': op = Operation::Add; break;
    case '-': op = Operation::Subtract; break;
    case '=': op = Operation::Equal; break;
    case '<':
    case '>': op = ReadComparison(t, c); break;
    default: op = Operation::None; break;
  }
  return ExpressionError::None;
}

}  // namespace sirvane
