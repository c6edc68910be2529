// Reading a whole picture or font file named by a script.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sirvane {

class Machine;

// The bytes of the file, resolved in the show's folder; empty when it cannot be opened or is
// not a regular file.
std::optional<std::vector<uint8_t>> ReadShowFile(Machine& machine, std::string_view name);

}  // namespace sirvane
