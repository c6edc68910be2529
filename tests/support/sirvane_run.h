// Runs the built sirvane executable in a scratch show folder and captures what it says.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace sirvane::testing {

struct RunResult {
  int status = -1;         // exit status, or 128 + signal
  bool signalled = false;  // ended by a signal it did not handle
  std::string out;         // standard output
  std::string err;         // standard error
};

// Runs `sirvane args...` with `workingFolder` as the current folder, feeding `input` to its
// standard input. Kills it after `timeoutSeconds` of wall time (status then 137). With
// `interruptAfterMs` >= 0 it sends `interruptSignal` (SIGINT: Ctrl+C) once that many
// milliseconds after the start.
RunResult RunSirvane(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                     const std::string& input = "", int timeoutSeconds = 60, int interruptAfterMs = -1,
                     int interruptSignal = SIGINT);

// The same for any program (a path), run as `sirvane` is.
RunResult RunExecutable(const std::string& executable, const std::vector<std::string>& args,
                        const std::filesystem::path& workingFolder, const std::string& input = "",
                        int timeoutSeconds = 60, int interruptAfterMs = -1, int interruptSignal = SIGINT);

}  // namespace sirvane::testing
