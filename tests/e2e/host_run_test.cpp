// The sirvane program as a whole: its command line, its exit statuses, Ctrl+C, and
// identical captures from identical runs.
#include <gtest/gtest.h>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// Draws, then loops until the run is ended from outside.
constexpr const char* kShow =
    "box 'red' 10,10,40,20,1\nprint1 8,40 'Hi' 'white' 'blue' 0,14\nframe 'loop'\ngoto 'loop'\n\n";

// Each case breaks one part of the command line: a time that is not a number, a key name that does
// not exist, an option that does not exist. All three must end alike, with the message and usage
// on standard error and nothing on standard output.
TEST(HostRun, BadCommandLineGivesAMessageTheUsageAndStatusTwo) {
  ScratchFolder folder;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--until", "later"}, {"--keys", "1:nokey"}, {"--no-such-option"}}) {
    const RunResult run = RunSirvane(args, folder.Path());
    EXPECT_EQ(run.status, 2) << args[0];
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // message must come before the usage.
    EXPECT_EQ(run.err.rfind("sirvane: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Usage: sirvane [OPTIONS] [SCRIPT]"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST(HostRun, WithoutADisplayTheWindowIsNotOpened) {
  ScratchFolder folder;
  const RunResult run = RunSirvane({"--until", "1"}, folder.Path());
  // Status 1 keeps this failure apart from a bad command line, which gives 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("sirvane: no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos);
  // and shows how to play the demo headless, found beside the program
  EXPECT_NE(run.err.find(" --headless --keys '"), std::string::npos) << run.err;
  // The newline in the searched text pins the script's path as the end of the hint's line.
  EXPECT_NE(run.err.find(std::string(SIRVANE_BINARY_DIR) + "/demo/menu.sys\n"), std::string::npos) << run.err;
}

TEST(HostRun, CtrlCEndsTheRunThroughTheShutdown) {
  ScratchFolder folder;
  // The script jumps back forever and no --until is given, so only the interrupt can end it.
  folder.Write("loop.qap", "checktimer\nframe 'loop'\ngoto 'loop'\n\n");
  const RunResult run = RunSirvane({"--headless", "loop"}, folder.Path(), "", 60, 1000);
  // 128 + 2, the shell's convention for a program ended by SIGINT.
  EXPECT_EQ(run.status, 130);
  EXPECT_NE(run.err.find("sirvane: interrupted"), std::string::npos) << run.err;
  EXPECT_TRUE(folder.Exists("Time.dat")) << "the armed tap log is written at shutdown";
}

// Outputs are compared with the show's files as the show finds them, case ignored.
TEST(HostRun, AnOutputThatWouldDestroyAShowFileIsRefusedUnlessForced) {
  ScratchFolder folder;
  folder.Write("show.qap", "print 'hi'\n\n");
  folder.Write("big.fnt", "font");
  // No Time.dat exists in the folder, yet both spellings of it must be refused; big.fnt is refused
  // although the script never names it.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--wav", "time.dat"}, {"--transcript", "TIME.DAT"}, {"--transcript", "big.fnt"}, {"--fm-log", "BIG.FNT"}}) {
    std::vector<std::string> all{"--headless", "--until", "1"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("show");
    const RunResult run = RunSirvane(all, folder.Path());
    EXPECT_EQ(run.status, 2) << args[1] << ": " << run.err;
    EXPECT_EQ(run.err.rfind("sirvane: " + args[0] + ": " + args[1], 0), 0u) << run.err;
  }
  // Checked before the forced run below, which overwrites the font: the refusals must have left it
  // untouched.
  EXPECT_EQ(folder.Read("big.fnt"), "font");
  EXPECT_FALSE(folder.Exists("time.dat"));
  const RunResult forced =
      RunSirvane({"--headless", "--until", "1", "--transcript", "big.fnt", "--force", "show"}, folder.Path());
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(folder.Read("big.fnt"), "font");
  // Depends on the forced run: big.fnt now holds a transcript, so the arguments refused in the
  // loop above pass without --force.
  const RunResult again = RunSirvane({"--headless", "--until", "1", "--transcript", "big.fnt", "show"}, folder.Path());
  EXPECT_EQ(again.status, 0) << "an earlier transcript may be replaced: " << again.err;
}

TEST(HostRun, SameInputsGiveIdenticalCaptures) {
  const std::vector<std::string> args = {
      "--headless", "--until",      "3",     "--screenshot", "1:one.png", "--screenshot", "end:end.png", "--wav",
      "s.wav",      "--transcript", "t.txt", "--fm-log",     "f.txt",     "--keys",       "0.5:space",   "show"};
  // Separate folders keep the second run from finding the first one's outputs.
  ScratchFolder first, second;
  first.Write("show.qap", kShow);
  second.Write("show.qap", kShow);
  const RunResult a = RunSirvane(args, first.Path());
  const RunResult b = RunSirvane(args, second.Path());
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out + a.err, b.out + b.err);
  for (const char* file : {"one.png", "end.png", "s.wav", "t.txt", "f.txt"}) {
    EXPECT_TRUE(first.Exists(file)) << file;
    EXPECT_EQ(first.Read(file), second.Read(file)) << file;
  }
  // Equal files could still both lack the drawing, so one known line is looked for.
  EXPECT_NE(first.Read("t.txt").find("\tprint1\tHi"), std::string::npos) << first.Read("t.txt");
}

}  // namespace
}  // namespace sirvane::testing
