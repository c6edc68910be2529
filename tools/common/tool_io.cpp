/*
 * Reads a tool's whole input into memory and writes its whole output, reporting failures as
 * FileProblem with a name fit for messages. A named input is opened, checked for its kind, then
 * read by ReadAll, while standard input goes straight to ReadAll. Output goes to standard output
 * directly or through WriteFileAtomically.
 */
#include "common/tool_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/atomic_file.h"
#include "platform/whole_file.h"

namespace sirvane::tools {

namespace {

bool IsStandardStream(std::string_view path) { return path == kStandardStream; }

// What keeps a file that opened from being read as an input, or nothing for a regular file.
const char* KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe (name - to read standard input)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  return "it is not a regular file";
}

FileProblem CannotRead(const std::string& name, const std::string& reason) {
  return FileProblem(name, "cannot be read: " + reason);
}

// Closes the descriptor on every way out of its scope, including a throw. Copying is deleted
// because two owners would close the same number twice; a failed open (-1) is held but not closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// The limit is shown in MiB from 1 MiB up: 268435456 >> 20 reads as 256 MiB, while 1000 reads as
// 1000 bytes.
std::string TooLarge(size_t largest) {
  return largest >= (1u << 20) ? "it is larger than " + std::to_string(largest >> 20) + " MiB"
                               : "it is larger than " + std::to_string(largest) + " bytes";
}

// A regular file says its size: one too large is refused before a byte of it is read.
void RefuseWhenTooLarge(int fd, const std::string& name, size_t largest) {
  struct stat status {};
  // A failed fstat or a pipe passes through here, since ReadAll counts the bytes as they arrive.
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > largest) {
    throw CannotRead(name, TooLarge(largest));
  }
}

std::vector<uint8_t> ReadAll(int fd, const std::string& name, size_t largest) {
  RefuseWhenTooLarge(fd, name, largest);
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    // A signal that arrives before any data is no failure, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      // Standard input redirected from a folder gets this far, because KindProblem is asked only
      // about named files.
      throw CannotRead(name, error == EISDIR ? "it is a folder" : std::strerror(error));
    }
    if (n == 0) return bytes;
    // Checked before the chunk is added, so the result never grows past the limit, even for a pipe
    // or a file that grows while it is read. Exactly largest bytes are accepted.
    if (bytes.size() + static_cast<size_t>(n) > largest) throw CannotRead(name, TooLarge(largest));
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

}  // namespace

std::string InputName(std::string_view path) { return IsStandardStream(path) ? "standard input" : std::string(path); }

std::string OutputName(std::string_view path) { return IsStandardStream(path) ? "standard output" : std::string(path); }

std::vector<uint8_t> ReadToolInput(const std::string& path, size_t largest) {
  // The default of SIZE_MAX becomes kMaxInputBytes here; a caller can lower the limit but not
  // raise it.
  largest = std::min(largest, kMaxInputBytes);
  const std::string name = InputName(path);
  if (IsStandardStream(path)) return ReadAll(STDIN_FILENO, name, largest);
  // Without O_NONBLOCK, opening a named pipe would wait for a writer that may never come.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) throw CannotRead(name, std::strerror(errno));
  struct stat status {};
  // The open descriptor is examined, not the path, so the file checked is the file read even if
  // the path is replaced meanwhile.
  if (fstat(file.Get(), &status) != 0) throw CannotRead(name, std::strerror(errno));
  if (const char* problem = KindProblem(status.st_mode)) throw CannotRead(name, problem);
  return ReadAll(file.Get(), name, largest);
}

void WriteToolOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string name = OutputName(path);
  if (IsStandardStream(path)) {
    if (isatty(STDOUT_FILENO)) throw FileProblem(name, "is a terminal; send the output to a file or a pipe");
    if (!WriteAll(STDOUT_FILENO, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
      throw FileProblem(name, std::string("cannot be written: ") + std::strerror(errno));
    }
    return;
  }
  // The exception's text gives only the reason; it is thrown again as FileProblem so that the
  // message names the output instead of the input.
  try {
    WriteFileAtomically(path, bytes);
  } catch (const std::exception& e) {
    throw FileProblem(name, std::string("cannot be written: ") + e.what());
  }
}

}  // namespace sirvane::tools
