// Timer arithmetic and the tap log in-process: delay ticks, waittimer targets, tap recording
// and the bytes of Time.dat.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "interpreter/runtime.h"
#include "sound/sound_state.h"
#include "support/scratch_folder.h"
#include "timers/tap_log.h"
#include "timers/timer_state.h"
#include "timers/timers.h"

namespace sirvane {
namespace {

// Checks the timer conversions against tables of expected values, then the tap log through a
// Runtime. The first two tests pass plain numbers to a function and compare the result. The
// fixture tests set the timer, key and song fields by hand, call RecordTap or WriteTimeLog, and
// compare the fields, the text of Time.dat and the captured standard error. The rows of a table
// share one runtime, so each row first resets the state it depends on.
TEST(DelayTicksTest, EighteenASecondModulo65536AtLeastOne) {
  // Ticks are seconds times 18, cut to a whole number and wrapped at 65536, with 0 raised to 1.
  // 3641 gives 65538, which wraps to 2; -1 gives -18, which wraps to 65518; -0.05 gives -0.9, cut
  // to 0 and raised to 1. Huge values, infinities and NaN also end at 1.
  const struct {
    float seconds;
    uint16_t ticks;
  } cases[] = {
      {0.0f, 1},   {0.01f, 1}, {1.0f, 18},   {10.0f, 180},  {3640.0f, 65520}, {3641.0f, 2}, {-1.0f, 65518},
      {-0.05f, 1}, {1e30f, 1}, {FLT_MAX, 1}, {INFINITY, 1}, {-INFINITY, 1},   {NAN, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(DelayTicks(c.seconds), c.ticks) << c.seconds;
}

TEST(WaitTimerTargetTest, ProductIn32BitsDividedUnsigned) {
  // The target is n * tempo / rate, rounded down: 91 * 96 / 192 is 45.5, so 45. With n = -1 the
  // product -96 is taken as the unsigned 4294967200 before the division.
  const struct {
    int16_t n;
    uint16_t tempo, rate;
    uint32_t target;
  } cases[] = {
      {91, 96, 96, 91},
      {91, 96, 192, 45},
      {1000, 1000, 100, 10000},
      {32767, 65535, 1, 2147385345},
      {-1, 96, 96, 0xFFFFFFA0u / 96},  // out of the timer's reach
  };
  for (const auto& c : cases) EXPECT_EQ(WaitTimerTarget(c.n, c.tempo, c.rate), c.target) << c.n << " " << c.rate;
}

// A runtime over a machine without a host, writing into its own folder.
class TimerCellsTest : public ::testing::Test {
 protected:
  TimerCellsTest() {
    MachineOptions options;
    options.showFolder = folder_.Path();
    options.standardError = &err_;
    // The machine comes first because the runtime is built on it. Members are destroyed in reverse
    // order, so the folder and the error stream outlive both.
    machine_.emplace(options);
    rt_.emplace(*machine_);
  }

  // Stores the rate low byte first at offsets 12 and 13 of an otherwise zero image; 192 becomes C0
  // 00.
  void SetClockRate(uint16_t rate) {
    rt_->sound.SongImage.assign(16, 0);
    rt_->sound.SongImage[12] = static_cast<uint8_t>(rate & 0xFF);
    rt_->sound.SongImage[13] = static_cast<uint8_t>(rate >> 8);
  }
  std::string TimeDat() const { return folder_.Read("Time.dat"); }

  testing::ScratchFolder folder_;
  std::ostringstream err_;
  std::optional<Machine> machine_;
  std::optional<Runtime> rt_;
};

TEST_F(TimerCellsTest, TapRecordingTakesASpaceOnlyWhileArmed) {
  const struct {
    const char* name;
    int16_t armed;
    uint16_t key;
    float timer;
    uint16_t tapCountBefore;
    uint16_t tapCountAfter;
    uint16_t recorded;  // the entry at tapCountBefore, when one was written
    uint16_t keyAfter;
  } cases[] = {
      {"a space is recorded truncated", 1, 0x3920, 12.7f, 0, 1, 12, 255},
      {"the timer wraps at 16 bits", 1, 0x3920, 70000.5f, 3, 4, 4464, 255},
      {"not armed: the key stays", 0, 0x3920, 5.0f, 0, 0, 0, 0x3920},
      {"another key stays", 1, 0x1E61, 5.0f, 0, 0, 0, 0x1E61},
      {"a full log drops the tap but takes the key", 1, 0x3920, 5.0f, 500, 500, 0, 255},
  };
  // 12.7 is stored as 12, and 70000.5 as 70000 - 65536 = 4464. An armed space leaves 255 in
  // LastKey even when the log is full.
  for (const auto& c : cases) {
    rt_->timers = TimerCells{};
    rt_->timers.TapLogEnabled = c.armed;
    rt_->timers.TapCount = c.tapCountBefore;
    rt_->script.LastKey = c.key;
    rt_->clocks.ScriptTimer = c.timer;
    RecordTap(*rt_);
    EXPECT_EQ(rt_->timers.TapCount, c.tapCountAfter) << c.name;
    if (c.tapCountAfter > c.tapCountBefore) {
      EXPECT_EQ(rt_->timers.TapLog[c.tapCountBefore], c.recorded) << c.name;
    }
    EXPECT_EQ(rt_->script.LastKey, c.keyAfter) << c.name;
  }
}

TEST_F(TimerCellsTest, TimeDatHoldsTheWaittimerArgumentOfEachTap) {
  const struct {
    const char* name;
    uint16_t rate;  // 0: no song loaded
    uint16_t tempo;
    std::vector<uint16_t> taps;
    std::string file;
    std::string err;
  } cases[] = {
      {"the rate a multiple of the tempo",
       192,
       96,
       {0, 18, 45},
       "time 0    0 \r\ntime 1    36 \r\ntime 2    90 \r\n",
       ""},
      {"the product before the division", 100, 96, {921}, "time 0    959 \r\n", ""},
      {"a product past 16 bits", 65535, 1, {65535}, "time 0    4294836225 \r\n", ""},
      {"a rate below the tempo", 50, 96, {100}, "time 0    52 \r\n", ""},
      {"a tempo of 0",
       96,
       0,
       {7},
       "time 0    7 \r\n",
       "sirvane: the tempo is 0; Time.dat holds the timer values as tapped\n"},
      {"no song loaded",
       0,
       96,
       {7},
       "time 0    7 \r\n",
       "sirvane: no song with a clock rate has been loaded; Time.dat holds the timer values as tapped\n"},
      {"no taps: an empty file and no warning", 0, 0, {}, "", ""},
  };
  // Each line holds tap * rate / tempo, the reverse of WaitTimerTarget: 18 * 192 / 96 = 36.
  // Multiplying first matters: 921 * 100 / 96 is 959, while 100 / 96 cut to 1 would leave 921.
  for (const auto& c : cases) {
    err_.str("");
    rt_->sound.SongImage.clear();
    if (c.rate != 0) SetClockRate(c.rate);
    rt_->timers = TimerCells{};
    rt_->timers.Tempo = c.tempo;
    // Fills the log directly, so these rows do not depend on RecordTap.
    for (uint16_t tap : c.taps) rt_->timers.TapLog[rt_->timers.TapCount++] = tap;
    WriteTimeLog(*rt_);
    EXPECT_EQ(TimeDat(), c.file) << c.name;
    EXPECT_EQ(err_.str(), c.err) << c.name;
  }
}

TEST_F(TimerCellsTest, TapsPastTheTableAreReportedOnceAndNeverWritten) {
  SetClockRate(96);
  rt_->timers.TapLogEnabled = 1;
  rt_->clocks.ScriptTimer = 3.0f;
  for (int i = 0; i < 503; ++i) {
    // The key must be set again on each pass, because RecordTap replaces it with 255.
    rt_->script.LastKey = 0x3920;
    RecordTap(*rt_);
  }
  WriteTimeLog(*rt_);
  const std::string file = TimeDat();
  EXPECT_NE(file.find("time 499    3 \r\n"), std::string::npos);
  EXPECT_EQ(file.find("time 500"), std::string::npos);
  // Comparing the whole stream proves that the three dropped taps give a single message.
  EXPECT_EQ(err_.str(), "sirvane: the tap log holds 500 taps; 3 further taps were not recorded\n");
}

}  // namespace
}  // namespace sirvane
