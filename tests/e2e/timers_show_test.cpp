// Timers end to end: lyrics shown by "waittimer" at their song times, taps recorded in
// Time.dat and replayed, "delay" lengths, and the tap log written on every way a run ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "support/cmf_file.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// Scripts and a silent song go into a scratch folder, the program runs headless up to a given show
// time, and the checks read the files and messages the run leaves behind. The scripts print
// distinct texts as marks, and PrintTimes turns the transcript into a map from those texts to show
// times, so a wait is measured as the difference between two marks. SongShow puts the 'start' mark
// right after the song starts, which gives the song tests their zero point. Expected lengths are
// counted in kTimerUnit for "waittimer" and in kStandardTick for "delay".
constexpr double kStandardTick = 65536.0 / 1193180.0;  // seconds between standard timer interrupts
constexpr double kTimerUnit = 1.0 / 18.2;              // seconds per unit of the script timer

// A song of one silent event lasting `seconds` at `clockRate` ticks a second.
std::string QuietSong(uint16_t clockRate, uint16_t seconds) {
  // Widening before the multiplication keeps a large rate and length from overflowing a signed
  // int, the type two uint16_t operands are promoted to.
  const uint32_t ticks = static_cast<uint32_t>(clockRate) * seconds;
  // 16383 is the most that 14 bits hold. Ticks from 2048 to 4095 would give a first delay byte of
  // 0x90 to 0x9F, which the check rules out as well. A failure is reported here, but the song is
  // still built.
  EXPECT_TRUE(ticks <= 16383 && (ticks < 2048 || ticks > 4095)) << "the delay must fit one two-byte delay";
  // The event is a control change after a delay of 0, then the long delay stands before the
  // end-of-track event. At 96 ticks a second for 60 seconds the delay is 5760, which becomes 0xAD
  // 0x00 (45 x 128 + 0).
  const std::vector<uint8_t> stream = {
      0, 0xB0, 3, 0, static_cast<uint8_t>(0x80 | (ticks >> 7)), static_cast<uint8_t>(ticks & 0x7F), 0xFF, 0x2F, 0};
  return MakeSong({Instrument{}}, stream, clockRate);
}

// Show time of each text drawn by a "print" line.
std::map<std::string, double> PrintTimes(const std::string& transcript) {
  // A text printed twice keeps only its last time, so a script must give each moment it wants
  // measured its own text.
  std::map<std::string, double> times;
  std::istringstream lines(transcript);
  std::string seconds, word, text;
  // The first two reads stop at a tab and not at a line end, so a transcript line needs both tabs
  // or the fields slip into the next line. The third read takes the rest, further tabs included.
  while (std::getline(lines, seconds, '\t') && std::getline(lines, word, '\t') && std::getline(lines, text)) {
    if (word == "print") times[text] = std::stod(seconds);
  }
  return times;
}

// The song starts, 'start' marks the moment its clock runs, then the script's own lines.
std::string SongShow(const std::string& lines) { return "cleartimer\nplaymusic 'tune'\nprint 'start'\n" + lines; }

TEST(TimersShow, WaittimerShowsEachLyricAtItsSongTime) {
  const struct {
    const char* name;
    uint16_t clockRate;
    const char* tempoLine;
    int argument;
    // It is argument x tempo / clock rate, rounded down, with a tempo of 96 unless the script sets
    // one: 91 x 96 / 192 = 45.5 gives 45. In the last case the product 100 x 1000 no longer fits
    // 16 bits.
    double timerTarget;  // the ScriptTimer value the wait must pass
  } cases[] = {
      {"tempo equal to the clock rate", 96, "", 91, 91},
      {"a faster clock halves the target", 192, "", 91, 45},
      {"a set tempo scales the target", 96, "set tempo 48\n", 91, 45},
      {"the product is formed in 32 bits", 100, "set tempo 1000\n", 100, 1000},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    // The song must outlast the longest wait: 1000 timer units are about 54.9 seconds.
    show.Write("tune.cmf", QuietSong(c.clockRate, 60));
    show.Write("lyrics.qap", std::string(c.tempoLine) + SongShow("waittimer 0\nprint 'first'\nwaittimer " +
                                                                 std::to_string(c.argument) + "\nprint 'line'\n"));
    const RunResult r = RunSirvane({"--headless", "--until", "70", "--transcript", "t.txt", "lyrics"}, show.Path());
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    auto times = PrintTimes(show.Read("t.txt"));
    // The lookups below would insert a missing text with time 0, so the count is settled first.
    ASSERT_EQ(times.size(), 3u) << c.name;
    const double start = times["start"];
    EXPECT_LE(times["first"] - start, 1.0 / c.clockRate + 1e-3) << c.name << ": waittimer 0 passes at the first tick";
    const double waited = times["line"] - start;
    // 91 units are 5.0 seconds and 45 are about 2.47. The wait may end up to one song clock tick
    // after the target, which is why only the upper bound grows by 1 / clockRate.
    EXPECT_GE(waited, c.timerTarget * kTimerUnit - 0.003) << c.name;
    EXPECT_LE(waited, c.timerTarget * kTimerUnit + 1.0 / c.clockRate + 0.003) << c.name;
  }
}

TEST(TimersShow, TapsRecordedInTimeDatLandOnTheSameMomentsWhenReplayed) {
  ScratchFolder record;
  // At 192 ticks a second a timer value is half the "waittimer" argument that reaches it, so the
  // replay hits the moments only if the log holds converted values.
  record.Write("tune.cmf", QuietSong(192, 60));
  // The loop never ends by itself; --until stops the run, and the log has to be written at that
  // point.
  record.Write("taps.qap", "checktimer\n" + SongShow("frame 'loop'\ngoto 'loop'\n\n"));
  // These are the same moments as in the --keys text below; change both together.
  const double taps[] = {1.0, 2.5, 4.0};
  const RunResult recorded =
      RunSirvane({"--headless", "--until", "5", "--keys", "1:space,2.5:space,4:space", "taps"}, record.Path());
  ASSERT_EQ(recorded.status, 0) << recorded.err;

  std::istringstream log(record.Read("Time.dat"));
  std::string replay, line;
  int index = 0;
  while (std::getline(log, line)) {
    const std::string prefix = "time " + std::to_string(index) + "    ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    // std::getline removes the LF but leaves the CR, so the blank and the CR are the last two
    // characters of the line.
    ASSERT_EQ(line.substr(line.size() - 2), " \r") << "a blank, then CR LF";
    // What is left between the prefix and the two-character ending is the number, which goes
    // unchanged into the replay script.
    const std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 2);
    replay += "waittimer " + value + "\nprint 'tap " + std::to_string(index) + "'\n";
    ++index;
  }
  ASSERT_EQ(index, 3) << record.Read("Time.dat");

  ScratchFolder play;
  play.Write("tune.cmf", QuietSong(192, 60));
  play.Write("replay.qap", SongShow(replay));
  const RunResult replayed = RunSirvane({"--headless", "--until", "6", "--transcript", "t.txt", "replay"}, play.Path());
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  auto times = PrintTimes(play.Read("t.txt"));
  for (int i = 0; i < 3; ++i) {
    const double shown = times["tap " + std::to_string(i)];
    EXPECT_LE(shown, taps[i] + 0.01) << "tap " << i;
    // The timer counts whole units, so a replayed tap comes early, not late: 2.5 seconds are 45.5
    // units, recorded as 45, and 45 units end at about 2.47 seconds.
    EXPECT_GE(shown, taps[i] - kTimerUnit - 0.01) << "tap " << i << ": within one timer unit before the tap";
  }
}

TEST(TimersShow, DelayWaitsEighteenTicksASecondWrappedAtOneHour) {
  // The count is seconds x 18 without its fraction, kept in 16 bits, and at least 1: 3641 x 18 =
  // 65538 wraps to 2, and -0.1 gives -1, which is 65535.
  const struct {
    const char* argument;
    uint32_t ticks;
  } cases[] = {
      {"0", 1}, {"0.01", 1}, {"1", 18}, {"2.5", 45}, {"3641", 2}, {"1e999", 1}, {"-0.1", 65535},
  };
  // Mark '0' comes before the first delay, so case i lies between the marks i and i + 1.
  std::string script = "print '0'\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    script += "delay " + std::string(cases[i].argument) + "\nprint '" + std::to_string(i + 1) + "'\n";
  }
  ScratchFolder show;
  show.Write("delays.qap", script);
  // The 65535 ticks of the last case alone take almost 3600 seconds of show time, so the limit
  // must lie beyond that.
  const RunResult r = RunSirvane({"--headless", "--until", "4000", "--transcript", "t.txt", "delays"}, show.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  auto times = PrintTimes(show.Read("t.txt"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const double waited = times[std::to_string(i + 1)] - times[std::to_string(i)];
    // A delay begins somewhere inside a running tick, so its first tick may be cut short: n ticks
    // last more than n - 1 and at most n full periods.
    EXPECT_GT(waited, (cases[i].ticks - 1) * kStandardTick) << "delay " << cases[i].argument;
    EXPECT_LE(waited, cases[i].ticks * kStandardTick + 1e-3) << "delay " << cases[i].argument;
  }
}

// A tap made during a "waittimer" is recorded when the wait ends, just past its target.
TEST(TimersShow, TimeDatHoldsTheWaittimerArgumentOfEachTapHoweverTheRunEnds) {
  const struct {
    const char* name;
    uint16_t clockRate;
    std::string script;
    const char* keys;
    // The conversion back to an argument divides by the tempo. With a tempo of 0 the raw timer
    // value is expected instead: the wait for 91 at a clock rate of 192 ended at 45.
    std::string timeDat;
    const char* err;
  } cases[] = {
      {"several presses during one line make one tap", 96, SongShow("checktimer\nwaittimer 91\n"),
       "1:space,2:space,3:space", "time 0    91 \r\n", ""},
      {"--until ends a wait that is never reached", 96, SongShow("checktimer\nwaittimer 91\nwaittimer -1\n"), "1:space",
       "time 0    91 \r\n", ""},
      // The wait ends at timer 921 (960 x 96 / 100); written back as 921 x 100 / 96.
      {"a clock rate that is no multiple of the tempo", 100, SongShow("checktimer\nwaittimer 960\n"), "1:space",
       "time 0    959 \r\n", ""},
      {"a tempo of 0 writes the taps as tapped", 192, SongShow("checktimer\nwaittimer 91\nset tempo 0\n"), "1:space",
       "time 0    45 \r\n", "sirvane: the tempo is 0; Time.dat holds the timer values as tapped\n"},
      {"armed with no taps, the file is emptied", 96, "checktimer\n", "", "", ""},
      {"run disarms the log, so no file is written", 96, "checktimer\nrun 'plain'\n", "", "stale\n", ""},
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("tune.cmf", QuietSong(c.clockRate, 60));
    show.Write("plain.qap", "delay 0.1\n");
    // The old contents tell three outcomes apart: replaced by taps, emptied, or left alone because
    // the log was disarmed.
    show.Write("Time.dat", "stale\n");
    show.Write("show.qap", c.script);
    const RunResult r = RunSirvane({"--headless", "--until", "60", "--keys", c.keys, "show"}, show.Path());
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(show.Read("Time.dat"), c.timeDat) << c.name;
  }
}

TEST(TimersShow, ATimeDatThatCannotBeCreatedEndsWithStatusFour) {
  // A folder cannot be written; a named pipe with no reader would block the write for ever.
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> places = {
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& [what, make] : places) {
    ScratchFolder show;
    make(show.Path() / "Time.dat");
    show.Write("show.qap", "checktimer\n");
    const RunResult r = RunSirvane({"--headless", "show"}, show.Path(), "", 20);
    EXPECT_EQ(r.status, 4) << what;
    // Only the start of the message is compared, which leaves the path and the reason after it
    // open.
    EXPECT_NE(r.err.find("sirvane: cannot create the tap log "), std::string::npos) << what << "\n" << r.err;
  }
}

}  // namespace
}  // namespace sirvane::testing
