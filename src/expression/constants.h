// Numeric constants of expressions: decimal numbers and & octal and &H hexadecimal integers.
#pragma once

#include "expression/expression_error.h"
#include "expression/expression_text.h"
#include "expression/values.h"

namespace sirvane {

// At a digit: a mantissa with at most one ".", then an E (single) or D (double) exponent or
// one suffix "!", "#", "%"; without either the magnitude decides between single and double.
ExpressionError ReadDecimalConstant(ExpressionText& t, Value& value);

// At "&": "H" and hexadecimal digits, or octal digits; a 16-bit integer read as signed.
ExpressionError ReadRadixConstant(ExpressionText& t, Value& value);

}  // namespace sirvane
