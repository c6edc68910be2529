/*
 * Finds a function by name and applies it to a double. No domain error is raised: LOG of -1 gives
 * a NaN that goes on as an ordinary value.
 */
#include "expression/functions.h"

#include <array>
#include <cmath>

#include "language/keywords.h"

namespace sirvane {

namespace {

// In the order of the enum after None: "COS" at index 4 becomes 5, which is Function::Cos.
constexpr std::array<std::string_view, 5> kFunctionNames = {"SQRT", "EXP", "LOG", "SIN", "COS"};

}  // namespace

Function LookUpFunction(std::string_view name) {
  if (name.size() != 3 && name.size() != 4) return Function::None;
  for (size_t i = 0; i < kFunctionNames.size(); ++i) {
    if (EqualsIgnoringCase(name, kFunctionNames[i])) return static_cast<Function>(i + 1);
  }
  return Function::None;
}

double ApplyFunction(Function f, double argument) {
  switch (f) {
    case Function::Sqrt: return std::sqrt(argument);
    case Function::Exp: return std::exp(argument);
    case Function::Log: return std::log(argument);
    case Function::Sin: return std::sin(argument);
    case Function::Cos: return std::cos(argument);
    case Function::None: break;
  }
  return argument;
}

}  // namespace sirvane
