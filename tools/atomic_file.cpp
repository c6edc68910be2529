/*
 * Writes the bytes to a temporary file beside the target, flushes it with fsync, and only then
 * renames it over the target, so readers see the old content or the new.
 */
#include "atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sirvane::tools {

// write may take only part of the bytes, so the loop resumes at done; an empty vector succeeds
// without a call.
bool WriteAllBytes(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void WriteFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
  // Rename works only within one file system, hence the same folder. mkstemp replaces the Xs in
  // this string with the real name.
  std::string temporary = target.string() + ".tmp-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw std::runtime_error(std::strerror(errno));
  const bool written = WriteAllBytes(fd, bytes) && fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    unlink(temporary.c_str());
    throw std::runtime_error(std::strerror(written ? errno : writeError));
  }
  // mkstemp makes the file private; an asset is an ordinary file.
  std::filesystem::permissions(temporary, std::filesystem::perms(0644));
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary.c_str());
    throw std::runtime_error(std::strerror(renameError));
  }
}

}  // namespace sirvane::tools
