#include "support/sirvane_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace sirvane::testing {

RunResult RunSirvane(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                     const std::string& input, int timeoutSeconds, int interruptAfterMs, int interruptSignal) {
  return RunExecutable(SIRVANE_EXECUTABLE, args, workingFolder, input, timeoutSeconds, interruptAfterMs,
                       interruptSignal);
}

RunResult RunExecutable(const std::string& executable, const std::vector<std::string>& args,
                        const std::filesystem::path& workingFolder, const std::string& input, int timeoutSeconds,
                        int interruptAfterMs, int interruptSignal) {
  ScratchFolder io;
  const auto inPath = io.Write("stdin", input);
  const auto outPath = io.Path() / "stdout";
  const auto errPath = io.Path() / "stderr";

  std::vector<std::string> argv{executable};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(workingFolder.c_str()) != 0) _exit(126);
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    unsetenv("DISPLAY");  // no display of any kind: the window cannot open
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(cargv[0], cargv.data());
    _exit(127);
  }

  RunResult result;
  int wstatus = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  bool interrupted = interruptAfterMs < 0;
  for (;;) {
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (!interrupted && std::chrono::steady_clock::now() >= start + std::chrono::milliseconds(interruptAfterMs)) {
      kill(pid, interruptSignal);
      interrupted = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(wstatus))
    result.status = WEXITSTATUS(wstatus);
  else if (WIFSIGNALED(wstatus))
    result.status = 128 + WTERMSIG(wstatus);
  result.signalled = WIFSIGNALED(wstatus);
  result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  return result;
}

}  // namespace sirvane::testing
