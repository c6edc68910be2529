// The five functions of expressions: SQRT, EXP, LOG, SIN and COS on doubles.
#pragma once

#include <cstdint>
#include <string_view>

namespace sirvane {

enum class Function : uint8_t { None = 0, Sqrt, Exp, Log, Sin, Cos };

// The function a name calls (case ignored); Function::None for any other name.
Function LookUpFunction(std::string_view name);

double ApplyFunction(Function f, double argument);

}  // namespace sirvane
