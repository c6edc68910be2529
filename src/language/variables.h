// The 104 script variables, A to Z in four types, and the one open text file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "language/text_file.h"

namespace sirvane {

inline constexpr size_t kStringVariableLength = 79;  // characters a string variable holds

struct VariableTables {
  std::array<std::string, 26> StringVariables;  // at most 79 characters each
  std::array<int16_t, 26> IntegerVariables{};
  std::array<float, 26> SingleVariables{};
  std::array<double, 26> DoubleVariables{};
  TextFileReader TextFile;  // opened by "openfile", closed by "closefile"
};

}  // namespace sirvane
