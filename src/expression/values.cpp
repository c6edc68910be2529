#include "expression/values.h"

#include <cmath>

#include "engine/number_text.h"

namespace sirvane {

int16_t ReduceToInteger16(double v) {
  if (!std::isfinite(v)) return 0;
  return LowSigned16(static_cast<int32_t>(std::fmod(std::trunc(v), 65536.0)));
}

ExpressionError ToInteger(const Value& v, int16_t& out) {
  double real = 0.0;
  switch (v.type) {
    case ValueType::Integer: out = v.number.integer; return ExpressionError::None;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
    case ValueType::Single: real = v.number.single; break;
    case ValueType::Double: real = v.number.real; break;
  }
  if (!(real >= -32768.0 && real <= 32767.0)) return ExpressionError::IntegerOverflow;
  out = static_cast<int16_t>(std::ceil(real));
  return ExpressionError::None;
}

ExpressionError ToSingleValue(const Value& v, float& out) {
  switch (v.type) {
    case ValueType::Integer: out = v.number.integer; break;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
    case ValueType::Single: out = v.number.single; break;
    case ValueType::Double: out = ToSingle(v.number.real); break;
  }
  return ExpressionError::None;
}

ExpressionError ToDouble(const Value& v, double& out) {
  switch (v.type) {
    case ValueType::Integer: out = v.number.integer; break;
    case ValueType::Truth: return ExpressionError::UnexpectedDataType;
    case ValueType::Single: out = v.number.single; break;
    case ValueType::Double: out = v.number.real; break;
  }
  return ExpressionError::None;
}

}  // namespace sirvane
