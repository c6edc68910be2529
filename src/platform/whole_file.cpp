#include "platform/whole_file.h"

#include <fcntl.h>
#include <signal.h>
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

std::string TemporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + ".tmp-"; }

// A new file beside `target` that nobody else has: ".NAME.tmp-<pid>-<random>", created with
// the permissions an ordinary new file gets. -1 with errno set when none can be made.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  std::random_device random;
  const std::string prefix = TemporaryPrefix(target) + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target.parent_path() / (prefix + std::to_string(random()));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Temporary files of `target` left by a process that is gone (killed outright before its
// rename): removed. One of a process still there, or of a name not ours, stays.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash ||
        rest.find_first_not_of("0123456789", dash + 1) != std::string::npos) {
      continue;
    }
    const pid_t owner = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    if (kill(owner, 0) != 0 && errno == ESRCH && it->is_regular_file(error)) unlink(it->path().c_str());
  }
}

bool IsSpecial(const std::filesystem::path& target) {
  struct stat info {};
  // A target that does not exist fails here too and counts as not special, so a new file can be
  // made.
  if (lstat(target.c_str(), &info) != 0) return false;
  return !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
}

// A regular file nobody may write: its owner keeps it as it is.
bool IsReadOnly(const std::filesystem::path& target) {
  struct stat info {};
  return lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

}  // namespace

bool ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                      const std::function<void()>& beforeRename) {
  if (IsSpecial(target)) {
    error = "a folder, pipe or device has that name";
    return false;
  }
  if (IsReadOnly(target)) {
    error = "the file is read-only; it is left as it was";
    return false;
  }
  RemoveLeftTemporaries(target);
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
