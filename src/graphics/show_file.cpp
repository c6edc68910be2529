#include "graphics/show_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/machine.h"

namespace sirvane {

std::optional<std::vector<uint8_t>> ReadShowFile(Machine& machine, std::string_view name) {
  const auto path = machine.ResolveFile(name);
  // A folder would fail inside the read, and a named pipe would block the open: neither is a file.
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sirvane
