#include "host/interrupt_watch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace sirvane {
namespace {

// In a child process: the first signal becomes an end to take, the second ends the process.
// The child exits 0 only when the first was taken with the right status and message.
[[noreturn]] void SignalTwice(int first, int second, int expectedStatus) {
  InterruptWatch watch;
  kill(getpid(), first);
  std::optional<RunEnded> end;
  for (int i = 0; i < 2000 && !end; ++i) {
    end = watch.TakeEnd();
    if (!end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!end || end->exitStatus != expectedStatus || end->message.rfind("sirvane: ", 0) != 0) _exit(1);
  if (watch.TakeEnd()) _exit(2);  // taken once
  kill(getpid(), second);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  _exit(0);  // the second signal did not end the process
}

TEST(InterruptWatch, TheFirstSignalAsksForAnEndAndTheSecondEndsAtOnce) {
  const struct {
    int first, second, status;
  } cases[] = {{SIGINT, SIGINT, 130}, {SIGTERM, SIGINT, 143}, {SIGHUP, SIGTERM, 129}};
  for (const auto& c : cases) {
    const pid_t child = fork();
    if (child == 0) SignalTwice(c.first, c.second, c.status);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(c.first) << ": exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.second) << strsignal(c.first);
  }
}

TEST(InterruptWatch, ASignalIgnoredFromTheStartStaysIgnored) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
    InterruptWatch watch;
    kill(getpid(), SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    _exit(watch.TakeEnd() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace sirvane
