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

// A signal sent to the running program, that many milliseconds after its start.
struct TimedSignal {
  int signal;
  int afterMs;
};

struct RunRequest {
  RunRequest(std::vector<std::string> args, std::filesystem::path workingFolder)
      : args(std::move(args)), workingFolder(std::move(workingFolder)) {}

  std::vector<std::string> args;
  std::filesystem::path workingFolder;
  std::string input;                 // fed to standard input
  std::filesystem::path inputPath;   // read as standard input instead (a device, a named pipe)
  int timeoutSeconds = 60;           // then killed (status 137)
  std::vector<TimedSignal> signals;  // in time order
  long long fileSizeLimit = -1;      // bytes any file may grow to (RLIMIT_FSIZE); -1: none
  long long addressSpaceLimit = -1;  // bytes of address space (RLIMIT_AS, ulimit -v); -1: none
  int cores = 0;                     // it runs on the first this many CPUs; 0: on all
};

struct TimedRunResult : RunResult {
  double secondsAfterLastSignal = 0;  // host time from the last signal sent to the end
};

// Runs `sirvane args...` as the request says and captures what it says.
TimedRunResult RunSirvane(const RunRequest& request);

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
