// The songs of the shared CMF test data played headless to their end, with --wav and --fm-log:
// every note on its tick, the song's length from its delays and clock rate, sound that is not
// silence; the malformed files end without reading outside themselves.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "support/cmf_file.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

const std::filesystem::path kSongFolder = std::filesystem::path(SIRVANE_TESTDATA_DIR) / "cmf";
constexpr double kTimerInputHz = 1193180.0;

struct LoggedWrite {
  double seconds;
  int bank;
  unsigned reg, value;
};

std::vector<LoggedWrite> ReadFmLog(const std::string& text) {
  std::vector<LoggedWrite> writes;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    LoggedWrite w{};
    std::string reg, value;
    fields >> w.seconds >> w.bank >> reg >> value;
    w.reg = static_cast<unsigned>(std::stoul(reg, nullptr, 16));
    w.value = static_cast<unsigned>(std::stoul(value, nullptr, 16));
    writes.push_back(w);
  }
  return writes;
}

// A key-on the player must write: register 0xB0 + channel, in song tick `tick`.
struct KeyOn {
  uint32_t tick;
  unsigned reg;
};

// The key-on writes of a song's melodic notes and pitch controllers, from the song's events
// (channel 13's key byte lands on 0xBD and is left out, as are the rhythm channels 6 to 10 in
// rhythm mode).
struct SongWalk {
  std::vector<KeyOn> keyOns;
  uint32_t endTick = 0;
};

SongWalk WalkSong(const std::vector<uint8_t>& f) {
  const CmfSong song = ReadCmf(f);
  SongWalk walk;
  bool rhythm = false;
  for (const CmfEvent& e : song.events) {
    const int channel = e.bytes[0] & 0x0F;
    const int kind = e.bytes[0] >> 4;
    bool keyOn = false;
    if (kind == 0x9) keyOn = (e.bytes[2] & 0x7F) != 0;
    if (kind == 0xB && e.bytes[1] == 103 && !e.runningStatus) rhythm = e.bytes[2] & 1;
    if (kind == 0xB) keyOn = e.bytes[1] == 104 || e.bytes[1] == 105;
    if (keyOn && !(rhythm && channel >= 6) && channel != 13) {
      walk.keyOns.push_back({e.tick, 0xB0u + static_cast<unsigned>(channel)});
    }
  }
  walk.endTick = song.endTick;
  return walk;
}

// Plays `song` (a name without ".cmf") to its end in a scratch folder holding a link to the file.
struct SongRun {
  RunResult result;
  std::vector<LoggedWrite> log;
  std::vector<int16_t> samples;
};

SongRun PlaySong(const std::string& file) {
  ScratchFolder show;
  std::filesystem::create_symlink(kSongFolder / file, show.Path() / file);
  const std::string name = std::filesystem::path(file).stem().string();
  show.Write("song.qap", "playmusic '" + name + "'\nwait_music_end\n");
  SongRun run;
  // The song is read in place, through a link that leads outside the show folder.
  run.result = RunSirvane({"--headless", "--allow-outside-files", "--wav", "out.wav", "--fm-log", "fm.log", "song"},
                          show.Path(), "", 240);
  run.log = ReadFmLog(show.Read("fm.log"));
  SF_INFO info{};
  if (SNDFILE* wav = sf_open((show.Path() / "out.wav").c_str(), SFM_READ, &info)) {
    run.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_read_short(wav, run.samples.data(), static_cast<sf_count_t>(run.samples.size()));
    sf_close(wav);
  }
  return run;
}

// Time of the song's start: the second waveform-select write (register 1 = 0x20), after which
// the timer is set to the song's rate.
double SongStart(const std::vector<LoggedWrite>& log) {
  int seen = 0;
  for (const LoggedWrite& w : log)
    if (w.reg == 0x01 && w.value == 0x20 && ++seen == 2) return w.seconds;
  return -1;
}

// Time of the silence at the end of the song: 0xA0 = 0 then 0xB0 = 0, after `from`.
double SongEnd(const std::vector<LoggedWrite>& log, double from) {
  for (size_t i = 0; i + 1 < log.size(); ++i)
    if (log[i].seconds > from && log[i].reg == 0xA0 && log[i].value == 0 && log[i + 1].reg == 0xB0 &&
        log[i + 1].value == 0)
      return log[i].seconds;
  return -1;
}

struct SongFacts {
  const char* file;
  uint32_t endTick;
  uint16_t rate;
};

class SongFileTest : public ::testing::TestWithParam<SongFacts> {};

// A tick with many events (a burst of program changes) runs longer than a period: its late
// writes, and the ticks after it whose interrupts were lost meanwhile (as on the PC), fall up to
// this many periods behind their ideal times.
constexpr int64_t kLostTicksAllowed = 3;

TEST_P(SongFileTest, PlaysEveryNoteOnItsTickToTheEnd) {
  const SongFacts facts = GetParam();
  if (!std::filesystem::exists(kSongFolder / facts.file)) GTEST_SKIP() << "no test data";
  const SongWalk walk = WalkSong(ReadBytes(kSongFolder / facts.file));
  ASSERT_EQ(walk.endTick, facts.endTick);

  const SongRun run = PlaySong(facts.file);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const double period = std::floor(kTimerInputHz / facts.rate) / kTimerInputHz;
  const double start = SongStart(run.log);
  ASSERT_GE(start, 0.0);

  std::vector<LoggedWrite> keyOns;
  for (const LoggedWrite& w : run.log)
    if (w.seconds > start && w.reg >= 0xB0 && w.reg <= 0xBF && w.reg != 0xBD && (w.value & 0x20)) keyOns.push_back(w);
  ASSERT_EQ(keyOns.size(), walk.keyOns.size());
  int64_t worstLag = 0;
  for (size_t i = 0; i < keyOns.size(); ++i) {
    ASSERT_EQ(keyOns[i].reg, walk.keyOns[i].reg) << "key-on " << i;
    const int64_t tick = static_cast<int64_t>(std::floor((keyOns[i].seconds - start) / period)) - 1;
    const int64_t lag = tick - walk.keyOns[i].tick;
    ASSERT_GE(lag, 0) << "key-on " << i << " came early";
    ASSERT_LE(lag, kLostTicksAllowed) << "key-on " << i;
    worstLag = std::max(worstLag, lag);
  }

  const double end = SongEnd(run.log, start);
  const double length = end - start - period;  // the first events play one period after the start
  EXPECT_GE(length, facts.endTick * period - period / 2);
  EXPECT_LE(length, (facts.endTick + worstLag) * period + period / 2);

  int peak = 0;
  for (int16_t s : run.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 1000) << "the song is heard";
  EXPECT_GE(static_cast<double>(run.samples.size()) / 2, 0.9 * end * 49716) << "the WAV lasts the song";
}

INSTANTIATE_TEST_SUITE_P(SharedSongs, SongFileTest,
                         ::testing::Values(SongFacts{"2.CMF", 13754, 96}, SongFacts{"SNDTRACK.CMF", 17188, 96},
                                           SongFacts{"michaeld.cmf", 21444, 96}, SongFacts{"CHARGEN.CMF", 19200, 185}),
                         [](const auto& info) {
                           std::string name = std::filesystem::path(info.param.file).stem().string();
                           return name == "2" ? std::string("Two") : name;
                         });

TEST(MalformedSongTest, EndWithoutCrashOrHang) {
  struct Case {
    const char* file;
    double atMostSeconds;  // from the song's start to its end
  };
  for (const Case& c : {Case{"i-100_12.cmf", 0.2}, Case{"i-100_13.cmf", 0.2}, Case{"NECRONOM.CMF", 3600}}) {
    if (!std::filesystem::exists(kSongFolder / c.file)) GTEST_SKIP() << "no test data";
    const SongRun run = PlaySong(c.file);
    ASSERT_EQ(run.result.status, 0) << c.file << ": " << run.result.err;
    const double start = SongStart(run.log);
    ASSERT_GE(start, 0.0) << c.file;
    const double end = SongEnd(run.log, start);
    ASSERT_GE(end, start) << c.file << " never ended";
    EXPECT_LE(end - start, c.atMostSeconds) << c.file;
  }
}

}  // namespace
}  // namespace sirvane::testing
