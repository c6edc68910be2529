// Reading a tool's input and writing its output safely; "-" is standard input or output.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sirvane::tools {

inline constexpr std::string_view kStandardStream = "-";
// No source or picture comes near this; it keeps an endless pipe from eating the memory.
inline constexpr size_t kMaxInputBytes = size_t{256} << 20;

// A file that cannot be read or written: the name to show and what is wrong with it.
class FileProblem : public std::runtime_error {
 public:
  FileProblem(std::string file, const std::string& problem) : std::runtime_error(problem), file_(std::move(file)) {}
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

// The name messages use for a path: "standard input" / "standard output" for "-".
std::string InputName(std::string_view path);
std::string OutputName(std::string_view path);

// The whole input: standard input for "-", otherwise a regular file. A folder, a pipe, a device,
// a missing or unreadable file, or more than `largest` bytes (kMaxInputBytes at most) throws
// FileProblem; a regular file's size is checked before it is read; a named pipe is refused
// without waiting for a writer.
std::vector<uint8_t> ReadToolInput(const std::string& path, size_t largest = SIZE_MAX);

// Standard output for "-", otherwise the file whole or not at all (see atomic_file.h).
// Throws FileProblem when it cannot be written.
void WriteToolOutput(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace sirvane::tools
