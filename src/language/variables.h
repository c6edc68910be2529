// The 104 script variables, A to Z in four types, and the one open text file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "language/text_file.h"

namespace sirvane {

inline constexpr size_t kStringVariableLength = 79;  // characters a string variable holds

// Which numeric variables something read or knows: a bit per letter (A is bit 0) and type.
struct NumericVariableSet {
  uint32_t integers = 0, singles = 0, doubles = 0;

  // `suffix` "%", "#", or anything else for a single (a name without a suffix is one).
  uint32_t& Of(char suffix) { return suffix == '%' ? integers : suffix == '#' ? doubles : singles; }
  uint32_t Of(char suffix) const { return suffix == '%' ? integers : suffix == '#' ? doubles : singles; }
  bool Within(const NumericVariableSet& known) const {
    return (integers & ~known.integers) == 0 && (singles & ~known.singles) == 0 && (doubles & ~known.doubles) == 0;
  }
};

struct VariableTables {
  std::array<std::string, 26> StringVariables;  // at most 79 characters each
  std::array<int16_t, 26> IntegerVariables{};
  std::array<float, 26> SingleVariables{};
  std::array<double, 26> DoubleVariables{};
  TextFileReader TextFile;  // opened by "openfile", closed by "closefile"
};

}  // namespace sirvane
