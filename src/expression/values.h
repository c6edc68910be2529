// The four value types of expressions and the integer, single and double conversions.
#pragma once

#include <cstdint>

#include "expression/expression_error.h"
#include "language/number_text.h"
#include "language/word_arithmetic.h"

namespace sirvane {

// The codes a value node carries in the low byte of its code.
enum class ValueType : uint8_t { Truth = 1, Integer = 2, Single = 3, Double = 4 };

inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// The payload of a value: `integer` for truth values and integers.
union Number {
  int16_t integer;
  float single;
  double real;
};

struct Value {
  ValueType type = ValueType::Integer;
  Number number{0};

  static Value Integer(int16_t v) { return {ValueType::Integer, {.integer = v}}; }
  static Value Truth(bool v) { return {ValueType::Truth, {.integer = v ? kTrue : kFalse}}; }
  static Value Single(float v) { return {ValueType::Single, {.single = v}}; }
  static Value Double(double v) { return {ValueType::Double, {.real = v}}; }
  bool IsReal() const { return type == ValueType::Single || type == ValueType::Double; }
};

// Integer conversion: a real must lie in -32768..32767 (unrounded) and is rounded toward
// positive infinity; outside that range, or not a number, "Integer overflow".
inline ExpressionError ToInteger(const Value& v, int16_t& out) {
  double real = 0.0;
  switch (v.type) {
    case ValueType::Integer: out = v.number.integer; return ExpressionError::None;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
    case ValueType::Single: real = v.number.single; break;
    case ValueType::Double: real = v.number.real; break;
  }
  if (!(real >= -32768.0 && real <= 32767.0)) return ExpressionError::IntegerOverflow;
  int32_t whole = static_cast<int32_t>(real);  // toward zero, then up to the ceiling
  if (whole < real) ++whole;
  out = static_cast<int16_t>(whole);
  return ExpressionError::None;
}

// Single conversion: integers exactly, doubles rounded to the nearest single.
inline ExpressionError ToSingleValue(const Value& v, float& out) {
  switch (v.type) {
    case ValueType::Integer: out = v.number.integer; break;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
    case ValueType::Single: out = v.number.single; break;
    case ValueType::Double: out = ToSingle(v.number.real); break;
  }
  return ExpressionError::None;
}

// Double conversion: integers and singles exactly.
inline ExpressionError ToDouble(const Value& v, double& out) {
  switch (v.type) {
    case ValueType::Integer: out = v.number.integer; break;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
    case ValueType::Single: out = v.number.single; break;
    case ValueType::Double: out = v.number.real; break;
  }
  return ExpressionError::None;
}

}  // namespace sirvane
