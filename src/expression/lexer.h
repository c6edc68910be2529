// Operator tokens: one character, a two-character comparison, or an operator word.
#pragma once

#include <cstdint>
#include <string_view>

#include "expression/expression_error.h"
#include "expression/expression_text.h"
#include "expression/operators.h"

namespace sirvane {

// Reads the operator token at the read position (not at the NUL) into `op`. A sign is read
// as Subtract or Add; the caller decides whether it is a prefix. Operation::None is no
// operator: after a letter run the read position is back on its first letter, any other
// character stays consumed. An operator word must stand at `expressionStart` or after a
// blank and be followed by a blank, which it consumes ("Operator error" otherwise).
ExpressionError ReadOperator(ExpressionText& t, int32_t expressionStart, Operation& op);

// Whether a run of letters is an operator word (MOD, NOT, AND, OR, XOR, EQV, IMP; any case).
bool IsOperatorWord(std::string_view run);

}  // namespace sirvane
