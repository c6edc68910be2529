// The 104 script variables, A to Z in four types, and the one open text file.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace sirvane {

struct VariableTables {
  std::array<std::string, 26> StringVariables;  // at most 79 characters each
  std::array<int16_t, 26> IntegerVariables{};
  std::array<float, 26> SingleVariables{};
  std::array<double, 26> DoubleVariables{};
};

}  // namespace sirvane
