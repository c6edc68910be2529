// What a run tells the author: where an error stopped it, the line trace, a wait for a key
// that nothing can press, and standard input left alone unless asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/cmf_file.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// The show stopped on an error of its own, such as a syntax error.
constexpr int kStatusErrorReport = 5;
// The show waits for a key while no source of keys is left, so the run ends instead of hanging.
constexpr int kStatusNoKeyLeft = 124;

// The located error reports themselves are show cases: tests/shows/error_report_*.
TEST(RunDiagnostics, TheLocationNamesTheScriptAsTheCommandLineDoes) {
  ScratchFolder work;
  // The command line gives this name in lower case and without its extension. The report keeps the
  // folder as typed but shows the file's real name.
  work.Write("shows/Song.qap", "oops\n");
  const RunResult r = RunSirvane({"--headless", "shows/song"}, work.Path());
  EXPECT_EQ(r.status, kStatusErrorReport);
  EXPECT_EQ(r.err, "sirvane: shows/Song.qap:1: syntax error: oops\n");
}

TEST(RunDiagnostics, AWaitForAKeyThatNothingCanPressEndsAtOnce) {
  const struct {
    const char* name;
    const char* script;
    // The file and the line of the waiting command, counted from 1 with blank lines included: the
    // input after "cls" and an empty line is at 3.
    const char* where;
    const char* keys;  // nullptr: no --keys
  } cases[] = {
      {"select", "cls\nselect 'YESNO' 'a' 'b'\nframe 'a'\nframe 'b'\n", "show.qap:2", nullptr},
      {"selectf", "selectf 'menu' 'one'\n", "show.qap:1", nullptr},
      {"input", "cls\n\ninput a$\n", "show.qap:3", nullptr},
      {"wait_key_music with no song", "wait_key_music\n", "show.qap:1", nullptr},
      {"input after the scheduled keys are used up", "input a$\ninput b$\n", "show.qap:2", "0.1:x,0.2:enter"},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("show.qap", c.script);
    // The WAV file serves as a clock: its size tells how much show time passed before the run gave
    // up.
    std::vector<std::string> args{"--headless", "--wav", "out.wav"};
    if (c.keys) args.insert(args.end(), {"--keys", c.keys});
    args.push_back("show");
    const RunResult r = RunSirvane(args, show.Path(), "", 20);
    EXPECT_EQ(r.status, kStatusNoKeyLeft) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string("sirvane: the show waits for a key at ") + c.where +
                         " and none is left to press (use --keys)\n"),
              std::string::npos)
        << c.name << "\n"
        << r.err;
    // Ended at once: well under a second of sound (a 16-bit stereo frame is 4 bytes).
    EXPECT_LT(show.Read("out.wav").size(), 49716u * 4) << c.name;
  }
}

TEST(RunDiagnostics, WaitKeyMusicWithASongWaitsForItsEnd) {
  ScratchFolder show;
  // One note, then 192 ticks (2 s at 96 a second) before the end marker.
  show.Write("song.cmf", MakeSong({MakeInstrument({})}, {0, 0x90, 60, 100, 0x81, 64, 0xFF}));
  show.Write("show.qap", "playmusic 'song'\nwait_key_music\nprint 'after'\n");
  const RunResult r = RunSirvane({"--headless", "--transcript", "t.txt", "show"}, show.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string transcript = show.Read("t.txt");
  ASSERT_NE(transcript.find("\tprint\tafter\n"), std::string::npos) << transcript;
  // stod reads the time that opens the transcript. The song's bytes 0x81, 64 encode a delay of 1 *
  // 128 + 64 = 192 ticks, so "after" cannot come before 2 s. Unlike the case without a song, the
  // wait has an end and no key is needed.
  EXPECT_GE(std::stod(transcript), 2.0) << transcript;
}

TEST(RunDiagnostics, KeyboardModeWithNothingMoreTypedEndsAtOnce) {
  ScratchFolder show;
  // With no script named, the commands themselves come from standard input. After "cls" nothing
  // more can arrive, and the wait is located at "(keyboard)" instead of a file.
  const RunResult r = RunSirvane({"--headless"}, show.Path(), "cls\n", 20);
  EXPECT_EQ(r.status, kStatusNoKeyLeft) << r.err;
  EXPECT_NE(r.err.find("sirvane: the show waits for a key at (keyboard):1 and none is left to press"),
            std::string::npos)
      << r.err;
}

TEST(RunDiagnostics, StandardInputIsKeysOnlyWithKeysDash) {
  ScratchFolder show;
  show.Write("ask.qap", "input a$\nprint a$\n");
  const RunResult typed =
      RunSirvane({"--headless", "--keys", "-", "--transcript", "t.txt", "ask"}, show.Path(), "hi\n");
  EXPECT_EQ(typed.status, 0) << typed.err;
  // The expected text holds a backslash and an r: the Enter that ended the input is part of a$ and
  // is written in escaped form.
  EXPECT_NE(show.Read("t.txt").find("print\thi\\r"), std::string::npos) << show.Read("t.txt");
  // The same input without "--keys -" must not be read, so the script finds no key to wait for.
  const RunResult ignored = RunSirvane({"--headless", "ask"}, show.Path(), "hi\n");
  EXPECT_EQ(ignored.status, kStatusNoKeyLeft) << ignored.err;
}

TEST(RunDiagnostics, AShellLoopRunsEveryShow) {
  ScratchFolder show;
  show.Write("one.qap", "print 'one'\n");
  show.Write("two.qap", "print 'two'\n");
  // The loop reads the show names from the same standard input that each run inherits. A run that
  // read from it would swallow "two", and the loop would end after the first show.
  const std::string command = "cd '" + show.Path().string() + "' && printf 'one\\ntwo\\n' | while read f; do '" +
                              SIRVANE_EXECUTABLE + "' --headless --transcript \"$f.txt\" \"$f\"; done";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // The shell returns only the status of the last run, so each transcript is checked for itself.
  EXPECT_TRUE(show.Exists("one.txt"));
  EXPECT_TRUE(show.Exists("two.txt"));
}

TEST(RunDiagnostics, TheTraceHasEveryLineRunAndTheInterruptsAndKeysTaken) {
  ScratchFolder show;
  show.Write("show.qap", "goto 'go'\nsay\nframe 'go'\ndelay 0.1\nselect 'ok' 'fin' 'fin'\nframe 'fin'\nend\n");
  const RunResult r =
      RunSirvane({"--headless", "--until", "1", "--keys", "0.5:c", "--trace", "-", "show"}, show.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Seconds with six decimals, the file, the line number in the file, the line.
  const size_t first = r.err.find("\tshow.qap\t1\tgoto 'go'\n");
  ASSERT_NE(first, std::string::npos) << r.err;
  // A time below ten seconds is one digit, the point and six decimals, 8 characters in all, so the
  // first tab is at index 8.
  EXPECT_EQ(r.err.find('.'), 1u) << r.err;
  EXPECT_EQ(first, 8u) << r.err;
  // Start of the second trace line. Skipping its 8 characters of time leaves the 22 compared next,
  // which proves that nothing was logged between the two lines.
  const size_t next = r.err.find('\n', first) + 1;
  EXPECT_EQ(r.err.substr(next + 8, 22), "\tshow.qap\t4\tdelay 0.1\n") << r.err;
  // Interrupts and keys belong to no script line, so their line number is empty and two tabs meet.
  EXPECT_NE(r.err.find("\t(interrupt)\t\ttimer\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\t(key)\t\t2E63 'c'\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\tshow.qap\t5\tselect 'ok' 'fin' 'fin'\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\tshow.qap\t7\tend\n"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sirvane::testing
