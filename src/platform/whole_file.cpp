#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace sirvane {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

namespace {

// A new file beside `target` that nobody else has: ".NAME.tmp-<random>", created with the
// permissions an ordinary new file gets. -1 with errno set when none can be made.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target.parent_path() / ("." + target.filename().native() + ".tmp-" + std::to_string(random()));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool IsSpecial(const std::filesystem::path& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) return false;
  return !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
}

}  // namespace

bool ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                      const std::function<void()>& beforeRename) {
  if (IsSpecial(target)) {
    error = "a folder, pipe or device has that name";
    return false;
  }
  std::filesystem::path temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  int failure = written ? 0 : errno;
  if (close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written) {
    try {
      if (beforeRename) beforeRename();
    } catch (...) {
      unlink(temporary.c_str());
      throw;
    }
    if (std::rename(temporary.c_str(), target.c_str()) == 0) return true;
    failure = errno;
  }
  unlink(temporary.c_str());
  error = std::strerror(failure);
  return false;
}

}  // namespace sirvane
