// The libraries a run loads, as the dynamic loader reports them (LD_DEBUG=libs): FFmpeg's
// only when it writes a video, SDL's never without a window.
#include <gtest/gtest.h>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

const std::filesystem::path kDemoFolder = std::filesystem::path(SIRVANE_BINARY_DIR) / "demo";

TEST(LibraryLoading, OnlyARunThatWritesAVideoLoadsFfmpegAndNoHeadlessRunLoadsSdl) {
  ScratchFolder show;
  // An empty script ends by itself, so the cases need no --until.
  show.Write("empty.qap", "");
  const struct {
    std::vector<std::string> args;
    bool video;
  } cases[] = {
      {{"--headless", "empty"}, false},
      {{"--headless", "--wav", "s.wav", "--screenshot", "end:s.png", "--transcript", "t.txt", "empty"}, false},
      {{"--check", (kDemoFolder / "menu.sys").string()}, false},
      {{"--help"}, false},
      {{"--headless", "--video", "v.mp4", "empty"}, true},
  };
  for (const auto& c : cases) {
    // env takes NAME=value arguments ahead of the program to start, so the variable is set for
    // sirvane without changing the test's own environment.
    std::vector<std::string> args = {"LD_DEBUG=libs", SIRVANE_EXECUTABLE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunExecutable("/usr/bin/env", args, show.Path());
    const std::string what = c.args.front() + " " + c.args.back();
    // The loader's report is long, so only its last 400 bytes are shown; with 150 bytes, min gives
    // 150 and the substring starts at 0 instead of wrapping below it.
    EXPECT_EQ(run.status, 0) << what << "\n" << run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 400));
    // Without this check, a run with no loader report would pass every test for an absent library.
    EXPECT_EQ(run.err.find("calling init: ") != std::string::npos, true) << what << ": the loader reports";
    EXPECT_EQ(run.err.find("libavcodec") != std::string::npos, c.video) << what;
    EXPECT_EQ(run.err.find("libavformat") != std::string::npos, c.video) << what;
    EXPECT_EQ(run.err.find("libSDL2"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace sirvane::testing
