/*
 * Runs a program as a child process and collects its exit status and output, with optional
 * signals, resource limits and a timeout. The public functions build a RunRequest where they are
 * not given one and pass it to the local RunProgram, which forks, prepares the child and polls
 * until it ends. The standard streams go through files in a scratch folder, so a child with much
 * output cannot block on a full pipe while the parent only polls.
 */
#include "support/sirvane_run.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace sirvane::testing {

namespace {

TimedRunResult RunProgram(const std::string& executable, const RunRequest& request) {
  ScratchFolder io;
  const auto inPath = io.Write("stdin", request.input);
  const auto outPath = io.Path() / "stdout";
  const auto errPath = io.Path() / "stderr";

  std::vector<std::string> argv{executable};
  argv.insert(argv.end(), request.args.begin(), request.args.end());
  std::vector<char*> cargv;
  // cargv points into the strings of argv, so argv must not change between here and execv.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // _exit leaves without running exit handlers or flushing stdio buffers copied from the parent.
    if (chdir(request.workingFolder.c_str()) != 0) _exit(126);
    // Opened after chdir, so a relative inputPath is taken from workingFolder.
    const int in = open(request.inputPath.empty() ? inPath.c_str() : request.inputPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // A negative limit means none, while 0 is a real limit. It also caps the captured stdout and
    // stderr, which are ordinary files here.
    if (request.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(request.fileSizeLimit), static_cast<rlim_t>(request.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (request.addressSpaceLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(request.addressSpaceLimit),
                         static_cast<rlim_t>(request.addressSpaceLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (request.cores > 0) {
      cpu_set_t cpus;
      CPU_ZERO(&cpus);
      for (int cpu = 0; cpu < request.cores; ++cpu) CPU_SET(cpu, &cpus);
      sched_setaffinity(0, sizeof cpus, &cpus);
    }
    unsetenv("DISPLAY");  // no display of any kind: the window cannot open
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(cargv[0], cargv.data());
    // Reached only when execv fails; the parent then sees status 127.
    _exit(127);
  }

  TimedRunResult result;
  int wstatus = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(request.timeoutSeconds);
  size_t sent = 0;
  std::chrono::steady_clock::time_point lastSignal = start;
  for (;;) {
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    const auto now = std::chrono::steady_clock::now();
    if (done == pid) {
      if (sent > 0) result.secondsAfterLastSignal = std::chrono::duration<double>(now - lastSignal).count();
      break;
    }
    // Signals go out in list order, at most one a pass, with afterMs counted from start and not
    // from the signal before.
    if (sent < request.signals.size() && now >= start + std::chrono::milliseconds(request.signals[sent].afterMs)) {
      kill(pid, request.signals[sent++].signal);
      lastSignal = now;
    }
    if (now > deadline) {
      kill(pid, SIGKILL);
      // This wait blocks until the killed child is reaped; death by SIGKILL gives status 128 + 9 =
      // 137.
      waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(sent < request.signals.size() ? 1 : 5));
  }
  if (WIFEXITED(wstatus))
    result.status = WEXITSTATUS(wstatus);
  else if (WIFSIGNALED(wstatus))
    result.status = 128 + WTERMSIG(wstatus);
  // Tells death by SIGINT, 128 + 2 = 130, from a program that itself exits with 130.
  result.signalled = WIFSIGNALED(wstatus);
  result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  return result;
}

RunRequest RequestOf(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                     const std::string& input, int timeoutSeconds, int interruptAfterMs, int interruptSignal) {
  RunRequest request(args, workingFolder);
  request.input = input;
  request.timeoutSeconds = timeoutSeconds;
  // A delay of 0 sends the signal on the first poll that finds the child still running; a negative
  // one sends none.
  if (interruptAfterMs >= 0) request.signals.push_back({interruptSignal, interruptAfterMs});
  return request;
}

}  // namespace

TimedRunResult RunSirvane(const RunRequest& request) { return RunProgram(SIRVANE_EXECUTABLE, request); }

RunResult RunSirvane(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                     const std::string& input, int timeoutSeconds, int interruptAfterMs, int interruptSignal) {
  return RunProgram(SIRVANE_EXECUTABLE,
                    RequestOf(args, workingFolder, input, timeoutSeconds, interruptAfterMs, interruptSignal));
}

RunResult RunExecutable(const std::string& executable, const std::vector<std::string>& args,
                        const std::filesystem::path& workingFolder, const std::string& input, int timeoutSeconds,
                        int interruptAfterMs, int interruptSignal) {
  return RunProgram(executable,
                    RequestOf(args, workingFolder, input, timeoutSeconds, interruptAfterMs, interruptSignal));
}

}  // namespace sirvane::testing
