// The sustain pedal and the controllers that end notes: a note released while the pedal is down
// sounds until the pedal lifts (or a reset or all-notes-off comes first).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "kar/gm_bank.h"
#include "kar/tool.h"
#include "support/fm_log.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

constexpr double kPulseSeconds = 1 / 192.0;  // 96 pulses a quarter at 120 beats a minute

// A format 0 file of one track: (pulse, bytes) events in order, then the end of the track.
std::string Song(const std::vector<std::pair<int, std::string>>& events) {
  std::string track;
  int at = 0;
  for (const auto& [pulse, bytes] : events) {
    int delta = pulse - at;
    std::string number(1, static_cast<char>(delta & 0x7F));
    for (delta >>= 7; delta != 0; delta >>= 7) number.insert(number.begin(), static_cast<char>(0x80 | (delta & 0x7F)));
    track += number + bytes;
    at = pulse;
  }
  track += std::string("\x60\xFF\x2F\0", 4);
  std::string file("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0", 20);
  return file + char(track.size() >> 8) + char(track.size() & 0xFF) + track;
}

// Key-on and key-off times of FM channel writes, in order.
std::vector<std::pair<double, bool>> Keys(const std::filesystem::path& log) {
  std::vector<std::pair<double, bool>> keys;
  std::map<int, int> last;
  for (const FmWrite& w : ReadFmLog(log)) {
    if (w.bank != 0 || w.reg < 0xB0 || w.reg > 0xB8) continue;
    if ((w.value & 0x20) != (last[w.reg] & 0x20)) keys.emplace_back(w.time, (w.value & 0x20) != 0);
    last[w.reg] = w.value;
  }
  return keys;
}

struct Case {
  const char* name;
  std::vector<std::pair<int, std::string>> events;
  std::vector<double> releases;  // seconds after the first key-on
};

const std::string kOn = std::string("\x90\x3C\x64", 3), kOff = std::string("\x80\x3C\0", 3);
std::string Controller(int number, int value) { return {'\xB0', char(number), char(value)}; }

TEST(KarSustain, APedalledNoteSoundsUntilThePedalLifts) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  const std::vector<Case> cases = {
      {"no pedal", {{0, kOn}, {48, kOff}, {288, Controller(64, 0)}}, {48}},
      {"pedal", {{0, Controller(64, 127)}, {0, kOn}, {48, kOff}, {288, Controller(64, 0)}}, {288}},
      {"struck again while held",
       {{0, Controller(64, 127)}, {0, kOn}, {48, kOff}, {96, kOn}, {144, kOff}, {288, Controller(64, 0)}},
       {96, 288}},
      {"reset of the controllers", {{0, Controller(64, 127)}, {0, kOn}, {48, kOff}, {192, Controller(121, 0)}}, {192}},
      {"all notes off", {{0, Controller(64, 127)}, {0, kOn}, {48, kOff}, {144, Controller(123, 0)}}, {144}},
  };
  const double tolerance = 0.009;  // a tick of the song and the handler's writes
  for (const Case& c : cases) {
    ToolFolder folder;
    std::vector<std::pair<int, std::string>> events = {{0, std::string("\xC0\x00", 2)}};
    events.insert(events.end(), c.events.begin(), c.events.end());
    folder.Write("song.mid", Song(events));
    ASSERT_EQ(folder.Run(tools::RunKarTool, "song.mid", "show").status, 0) << c.name;
    const RunResult run = RunSirvane({"--headless", "--quiet", "--fm-log", "fm.txt", "show/main"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto keys = Keys(folder.Path() / "fm.txt");
    ASSERT_FALSE(keys.empty()) << c.name;
    std::vector<double> releases;
    for (const auto& [time, on] : keys) {
      if (!on) releases.push_back(time - keys.front().first);
    }
    ASSERT_EQ(releases.size(), c.releases.size()) << c.name;
    for (size_t i = 0; i < releases.size(); ++i) {
      EXPECT_NEAR(releases[i], c.releases[i] * kPulseSeconds, tolerance) << c.name << ", release " << i;
    }
  }
}

}  // namespace
}  // namespace sirvane::testing
