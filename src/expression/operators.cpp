/*
 * Computes prefix and binary operations on typed values. ApplyBinary sends each operation to a
 * helper for its family, and the helper settles the operand types before it calculates: arithmetic
 * follows the wider operand, whole division and mixed bitwise work go through 16-bit integers, and
 * comparisons and powers go through doubles. Errors come back as codes, and the result is written
 * only on success.
 */
#include "expression/operators.h"

#include <cmath>

namespace sirvane {

namespace {

// An absolute bound, so it matters only for small values: as doubles, 0.1 + 0.2 and 0.3 differ by
// about 5.6e-17 and count as equal, while from 0.5 upward neighbouring doubles already lie further
// apart than this.
constexpr double kTolerance = 1e-16;

// "*", "+", "-" and "/" on two values of one width.
template <typename T>
T Arithmetic(Operation op, T a, T b) {
  // The division has no zero check of its own; ApplyBinary makes it before "/" gets here.
  switch (op) {
    case Operation::Multiply: return a * b;
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    default: return a / b;  // Divide; integers truncate toward zero
  }
}

// The operand type rule: the widest operand decides; integers wrap to 16 bits.
ExpressionError ByTypeRule(Operation op, const Value& l, const Value& r, Value& out) {
  ExpressionError e = ExpressionError::None;
  // The types decide the kind of division too: 7% / 2% stays in integers and gives 3, while 7% /
  // 2! is done in floats and gives 3.5.
  if (l.type == ValueType::Double || r.type == ValueType::Double) {
    double a = 0, b = 0;
    if (Failed(e = ToDouble(l, a)) || Failed(e = ToDouble(r, b))) return e;
    out = Value::Double(Arithmetic(op, a, b));
  } else if (l.type == ValueType::Single || r.type == ValueType::Single) {
    float a = 0, b = 0;
    if (Failed(e = ToSingleValue(l, a)) || Failed(e = ToSingleValue(r, b))) return e;
    out = Value::Single(Arithmetic(op, a, b));
  } else {
    // Both real types are ruled out by now, so this refuses arithmetic on truth values.
    if (l.type != ValueType::Integer || r.type != ValueType::Integer) return ExpressionError::UnexpectedDataType;
    // In 32 bits, -32768 / -1 gives 32768, which wraps to -32768 instead of trapping.
    out = Value::Integer(Wrap16(Arithmetic<int32_t>(op, l.number.integer, r.number.integer)));
  }
  return ExpressionError::None;
}

// Tests the divisor in its own type, before any conversion. A truth value is passed on as
// non-zero, which leaves its handling to the conversion or type rule that follows.
bool IsZeroDivisor(const Value& r) {
  switch (r.type) {
    case ValueType::Integer: return r.number.integer == 0;
    case ValueType::Single: return r.number.single == 0.0f;
    case ValueType::Double: return r.number.real == 0.0;
    case ValueType::Truth: return false;
  }
  return false;
}

// "\" and "MOD": the divisor check, then both operands by integer conversion, right first.
ExpressionError WholeDivision(Operation op, const Value& l, const Value& r, Value& out) {
  if (IsZeroDivisor(r)) return ExpressionError::DivisionByZero;
  // The quotient truncates toward zero and the remainder takes the sign of the left operand: -7
  // and 2 give -3 and -1.
  int16_t a = 0, b = 0;
  ExpressionError e = ToInteger(r, b);
  if (Failed(e)) return e;
  // A non-zero real such as 0.1 passes the first check but can still become 0 as an integer, and
  // dividing by that would be undefined.
  if (b == 0) return ExpressionError::DivisionByZero;
  if (Failed(e = ToInteger(l, a))) return e;
  // 32-bit arithmetic: -32768 by -1 gives -32768 and remainder 0.
  out = Value::Integer(Wrap16(op == Operation::Remainder ? int32_t{a} % b : int32_t{a} / b));
  return ExpressionError::None;
}

// Comparisons within the tolerance; a value that is not a finite number compares false.
ExpressionError Compare(Operation op, const Value& l, const Value& r, Value& out) {
  double a = 0, b = 0;
  ExpressionError e = ExpressionError::None;
  if (Failed(e = ToDouble(l, a)) || Failed(e = ToDouble(r, b))) return e;
  // Without this exit, infinity minus infinity would give a NaN, `equal` would be false and "<>"
  // would hold for two equal infinities. Here even "<>" gives false.
  if (!std::isfinite(a) || !std::isfinite(b)) {
    out = Value::Truth(false);
    return ExpressionError::None;
  }
  const bool equal = std::fabs(a - b) <= kTolerance;
  bool holds = false;
  switch (op) {
    case Operation::Equal: holds = equal; break;
    case Operation::NotEqual: holds = !equal; break;
    // Excluding `equal` keeps the comparisons consistent: for two finite values exactly one of
    // "<", "=" and ">" holds, even when they differ by less than the tolerance.
    case Operation::Less: holds = !equal && a < b; break;
    case Operation::Greater: holds = !equal && a > b; break;
    case Operation::LessOrEqual: holds = equal || a < b; break;
    default: holds = equal || a > b; break;  // GreaterOrEqual
  }
  out = Value::Truth(holds);
  return ExpressionError::None;
}

// Bit k of `bits` becomes bit 15 - k.
uint16_t Reverse16(uint16_t bits) {
  uint16_t reversed = 0;
  // The lowest bit goes in first and is pushed up by the other 15, so 0x0001 becomes 0x8000.
  for (int k = 0; k < 16; ++k) reversed = static_cast<uint16_t>((reversed << 1) | ((bits >> k) & 1u));
  return reversed;
}

// "AND", "OR", "XOR", "EQV", "IMP": two truth values stay truth values; otherwise both are
// taken to integers.
ExpressionError Bitwise(Operation op, const Value& l, const Value& r, Value& out) {
  // These initial values count only when both operands are truth values; otherwise the conversions
  // below replace both.
  int16_t a = l.number.integer, b = r.number.integer;
  ValueType type = ValueType::Truth;
  if (l.type != ValueType::Truth || r.type != ValueType::Truth) {
    ExpressionError e = ExpressionError::None;
    if (Failed(e = ToInteger(l, a)) || Failed(e = ToInteger(r, b))) return e;
    type = ValueType::Integer;
  }
  const uint16_t x = static_cast<uint16_t>(a), y = static_cast<uint16_t>(b);
  uint16_t bits = 0;
  switch (op) {
    case Operation::And: bits = x & y; break;
    case Operation::Or: bits = x | y; break;
    case Operation::Xor: bits = x ^ y; break;
    case Operation::Eqv: bits = static_cast<uint16_t>(~(x ^ y)); break;
    default: bits = Reverse16(static_cast<uint16_t>(~x | y)); break;  // Imp
  }
  out = {type, {.integer = static_cast<int16_t>(bits)}};
  return ExpressionError::None;
}

// The result is a double even for two integers, so 2% ^ 3% gives 8 as a double. A negative base
// with a fractional exponent gives a NaN, not an error.
ExpressionError Power(const Value& l, const Value& r, Value& out) {
  double a = 0, b = 0;
  ExpressionError e = ExpressionError::None;
  if (Failed(e = ToDouble(l, a)) || Failed(e = ToDouble(r, b))) return e;
  out = Value::Double(std::pow(a, b));
  return ExpressionError::None;
}

}  // namespace

// Any operation other than Not is treated as negation. "NOT" flips all 16 bits, so NOT 5% gives
// -6; a truth value stays a truth value, and other operands become integers first.
ExpressionError ApplyPrefix(Operation op, const Value& operand, Value& result) {
  if (op == Operation::Not) {
    int16_t bits = operand.number.integer;
    ValueType type = ValueType::Truth;
    if (operand.type != ValueType::Truth) {
      const ExpressionError e = ToInteger(operand, bits);
      if (Failed(e)) return e;
      type = ValueType::Integer;
    }
    result = {type, {.integer = static_cast<int16_t>(~bits)}};
    return ExpressionError::None;
  }
  switch (operand.type) {
    // Negated in 32 bits and then wrapped: -32768 gives 32768, which does not fit and comes back
    // as -32768.
    case ValueType::Integer: result = Value::Integer(Wrap16(-int32_t{operand.number.integer})); break;
    case ValueType::Single: result = Value::Single(-operand.number.single); break;
    case ValueType::Double: result = Value::Double(-operand.number.real); break;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
  }
  return ExpressionError::None;
}

ExpressionError ApplyBinary(Operation op, const Value& left, const Value& right, Value& result) {
  switch (op) {
    case Operation::Power: return Power(left, right, result);
    case Operation::Divide:
      // Checked for every divisor type, so a real division by zero is an error too and does not
      // yield an infinity.
      if (IsZeroDivisor(right)) return ExpressionError::DivisionByZero;
      return ByTypeRule(op, left, right, result);
    case Operation::Multiply:
    case Operation::Add:
    case Operation::Subtract: return ByTypeRule(op, left, right, result);
    case Operation::IntegerDivide:
    case Operation::Remainder: return WholeDivision(op, left, right, result);
    case Operation::Equal:
    case Operation::NotEqual:
    case Operation::Less:
    case Operation::Greater:
    case Operation::LessOrEqual:
    case Operation::GreaterOrEqual: return Compare(op, left, right, result);
    // Takes whatever is not listed above, so a new operation that is not bitwise needs its own
    // case.
    default: return Bitwise(op, left, right, result);
  }
}

}  // namespace sirvane
