// The progress line of a long headless run: on a terminal only, silenced by --quiet.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// Runs sirvane with its standard error (and output) on a terminal; returns what it wrote there.
std::string RunOnTerminal(std::vector<std::string> args, const std::filesystem::path& folder) {
  args.insert(args.begin(), SIRVANE_EXECUTABLE);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<size_t>(n));
  close(terminal);
  waitpid(pid, nullptr, 0);
  return seen;
}

TEST(ProgressLine, AVideoRunShowsItsProgressOnATerminalUnlessQuiet) {
  ScratchFolder show;
  show.Write("loop.qap", "box 'red' 10,10,100,100,1\nframe 'loop'\ngoto 'loop'\n\n");
  const std::string shown = RunOnTerminal({"--headless", "--until", "60", "--video", "v.mp4", "loop"}, show.Path());
  EXPECT_NE(shown.find("s of 60 s, "), std::string::npos) << shown;
  EXPECT_NE(shown.find("× real time, "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" left"), std::string::npos) << shown;
  EXPECT_NE(shown.rfind("\r\033[K"), std::string::npos) << "the line is taken away at the end";
  const std::string quiet =
      RunOnTerminal({"--headless", "--until", "3", "--video", "v.mp4", "--quiet", "loop"}, show.Path());
  EXPECT_EQ(quiet.find("real time"), std::string::npos) << quiet;
}

}  // namespace
}  // namespace sirvane::testing
