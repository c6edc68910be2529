#include "expression/constants.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "language/number_text.h"

namespace sirvane {

namespace {

// The end of the mantissa: digits with at most one "." (a second one ends the number).
int32_t MantissaEnd(const ExpressionText& t) {
  int32_t end = t.pos;
  bool point = false;
  for (;; ++end) {
    const char c = t.text[end];
    if (c == '.' && !point) {
      point = true;
    } else if (!IsDigit(c)) {
      return end;
    }
  }
}

// The end of the exponent whose letter stands at `marker`: an optional sign and at least one
// digit; -1 without a digit.
int32_t ExponentEnd(const ExpressionText& t, int32_t marker) {
  int32_t end = marker + 1;
  if (t.text[end] == '+' || t.text[end] == '-') ++end;
  if (!IsDigit(t.text[end])) return -1;
  while (IsDigit(t.text[end])) ++end;
  return end;
}

// A run of at most 15 digits is a whole number that a double holds exactly.
bool IsShortDigitRun(const char* text, int32_t start, int32_t end) {
  if (end - start > 15) return false;
  for (int32_t i = start; i < end; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

// The decimal conversion of text[start, end); a D exponent letter at `marker` is read as E,
// the line itself is left as it was.
double ConvertDecimal(char* text, int32_t start, int32_t end, int32_t marker) {
  if (marker < 0 && IsShortDigitRun(text, start, end)) {
    int64_t whole = 0;
    for (int32_t i = start; i < end; ++i) whole = whole * 10 + (text[i] - '0');
    return static_cast<double>(whole);
  }
  const char letter = marker >= 0 ? text[marker] : '\0';
  if (marker >= 0) text[marker] = 'E';
  const double value = ConvertReal(std::string_view(text + start, static_cast<size_t>(end - start)));
  if (marker >= 0) text[marker] = letter;
  return value;
}

std::optional<ValueType> TypeOfSuffix(char c) {
  switch (c) {
    case '!': return ValueType::Single;
    case '#': return ValueType::Double;
    case '%': return ValueType::Integer;
    default: return std::nullopt;
  }
}

// Without an exponent or a suffix: a single between 0.000001 and 1000000 (exclusive).
ValueType TypeOfMagnitude(double d) {
  return (std::fabs(d) > 0.000001 && std::fabs(d) < 1000000.0) ? ValueType::Single : ValueType::Double;
}

Value StoreAs(ValueType type, double d) {
  switch (type) {
    case ValueType::Single: return Value::Single(ToSingle(d));
    case ValueType::Integer: return Value::Integer(static_cast<int16_t>(TruncatedWord(d)));
    default: return Value::Double(d);
  }
}

// Accumulates digits of `bitsPerDigit` bits; a value that already uses more than
// 16 - bitsPerDigit bits cannot take another digit.
template <typename DigitValue>
ExpressionError Accumulate(ExpressionText& t, int bitsPerDigit, DigitValue digitValue, ExpressionError overflow,
                           ExpressionError noDigit, Value& value) {
  const uint16_t limit = static_cast<uint16_t>(0xFFFFu >> bitsPerDigit);
  uint16_t bits = 0;
  int digits = 0;
  for (int d = 0; (d = digitValue(t.At())) >= 0; ++t.pos, ++digits) {
    if (bits > limit) return overflow;
    bits = static_cast<uint16_t>(bits << bitsPerDigit | d);
  }
  if (digits == 0) return noDigit;
  value = Value::Integer(static_cast<int16_t>(bits));
  return ExpressionError::None;
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int OctalDigitValue(char c) { return (c >= '0' && c <= '7') ? c - '0' : -1; }

}  // namespace

ExpressionError ReadDecimalConstant(ExpressionText& t, Value& value) {
  const int32_t start = t.pos;
  const int32_t mantissaEnd = MantissaEnd(t);
  const char after = t.text[mantissaEnd];
  if (after == 'E' || after == 'e' || after == 'D' || after == 'd') {
    const int32_t end = ExponentEnd(t, mantissaEnd);
    if (end < 0) return ExpressionError::ExponentDigits;
    const ValueType type = (after == 'E' || after == 'e') ? ValueType::Single : ValueType::Double;
    value = StoreAs(type, ConvertDecimal(t.text, start, end, mantissaEnd));
    t.pos = end;
    return ExpressionError::None;
  }
  const double d = ConvertDecimal(t.text, start, mantissaEnd, -1);
  const std::optional<ValueType> suffix = TypeOfSuffix(after);
  value = StoreAs(suffix.value_or(TypeOfMagnitude(d)), d);
  t.pos = suffix ? mantissaEnd + 1 : mantissaEnd;
  return ExpressionError::None;
}

ExpressionError ReadRadixConstant(ExpressionText& t, Value& value) {
  ++t.pos;  // the "&"
  if (t.At() == 'H' || t.At() == 'h') {
    ++t.pos;
    return Accumulate(t, 4, HexDigitValue, ExpressionError::HexadecimalOverflow, ExpressionError::NoHexadecimalDigit,
                      value);
  }
  return Accumulate(t, 3, OctalDigitValue, ExpressionError::OctalOverflow, ExpressionError::NoOctalDigit, value);
}

}  // namespace sirvane
