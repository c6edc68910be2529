// Runs the built sirvane executable in a scratch show folder and captures what it says.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace sirvane::testing {

struct RunResult {
  int status = -1;         // exit status, or 128 + signal
  bool signalled = false;  // ended by a signal it did not handle
  std::string out;         // standard output
  std::string err;         // standard error
};

// A fresh folder under the system's temporary directory, removed when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file (binary, exactly these bytes) and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Runs `sirvane args...` with `workingFolder` as the current folder, feeding `input` to its
// standard input. Kills it after `timeoutSeconds` of wall time (status then 137). With
// `interruptAfterMs` >= 0 it sends `interruptSignal` (SIGINT: Ctrl+C) once that many
// milliseconds after the start.
RunResult RunSirvane(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                     const std::string& input = "", int timeoutSeconds = 60, int interruptAfterMs = -1,
                     int interruptSignal = SIGINT);

}  // namespace sirvane::testing
