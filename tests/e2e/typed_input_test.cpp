// Standard input typed with --keys -: read a line at a time as the run reaches it, from a
// device that never ends, a slow pipe, or one that never writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

constexpr const char* kAskTwice = "input a$\nprint a$\ninput b$\nprint b$\n";

TEST(TypedInput, AnEndlessLineEndsTheInputWithAMessage) {
  ScratchFolder show;
  show.Write("ask.qap", kAskTwice);
  RunRequest request({"--headless", "--until", "5", "--keys", "-", "ask"}, show.Path());
  request.inputPath = "/dev/zero";
  request.timeoutSeconds = 30;
  const TimedRunResult run = RunSirvane(request);
  EXPECT_EQ(run.status, 124) << run.err;  // the show waits for a key none is left to press
  EXPECT_NE(run.err.find("sirvane: --keys -: a line of standard input is longer than 65536 bytes; the input is "
                         "read no further"),
            std::string::npos)
      << run.err;
}

// A writer that gives the second line only once the run has printed the first: a run that
// read its whole input before starting would never print it.
TEST(TypedInput, ASlowPipeIsTypedAsItComesAndAsAFileIs) {
  ScratchFolder show;
  show.Write("ask.qap", kAskTwice);
  const std::filesystem::path pipe = show / "keys";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> firstSeen = false;
  std::thread writer([&] {
    const int fd = open(pipe.c_str(), O_WRONLY);
    (void)!write(fd, "hi\n", 3);
    for (int wait = 0; wait < 2000 && !firstSeen; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      firstSeen = show.Exists("t.txt") && show.Read("t.txt").find("print\thi") != std::string::npos;
    }
    (void)!write(fd, "yo\n", 3);
    close(fd);
  });
  RunRequest request({"--headless", "--keys", "-", "--transcript", "t.txt", "ask"}, show.Path());
  request.inputPath = pipe;
  const TimedRunResult piped = RunSirvane(request);
  writer.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_TRUE(firstSeen) << "the first line was typed before the second came";
  const std::string fromPipe = show.Read("t.txt");
  const RunResult fromFile =
      RunSirvane({"--headless", "--keys", "-", "--transcript", "t.txt", "ask"}, show.Path(), "hi\nyo\n");
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(show.Read("t.txt"), fromPipe);
}

TEST(TypedInput, ASignalEndsARunWaitingForALine) {
  ScratchFolder show;
  show.Write("ask.qap", kAskTwice);
  const std::filesystem::path pipe = show / "keys";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const int signal : {SIGTERM, SIGINT}) {
    std::atomic<bool> ended = false;
    std::thread writer([&] {
      const int fd = open(pipe.c_str(), O_WRONLY);  // open, and nothing written while the run lasts
      while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      close(fd);
    });
    RunRequest request({"--headless", "--keys", "-", "ask"}, show.Path());
    request.inputPath = pipe;
    request.signals = {{signal, 500}};
    request.timeoutSeconds = 20;
    const TimedRunResult run = RunSirvane(request);
    ended = true;
    writer.join();
    EXPECT_EQ(run.status, 128 + signal) << run.err;
    EXPECT_FALSE(run.signalled) << "through the normal shutdown";
  }
}

}  // namespace
}  // namespace sirvane::testing
