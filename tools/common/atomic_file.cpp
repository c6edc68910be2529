/*
 * Passes the bytes to ReplaceFileWhole as a text view, without copying them, and turns a false
 * result into a std::runtime_error with its message.
 */
#include "common/atomic_file.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/whole_file.h"

namespace sirvane::tools {

void WriteFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ReplaceFileWhole(target, text, error)) throw std::runtime_error(error);
}

}  // namespace sirvane::tools
