// The devices on the port bus: FM status probes, absent ports, the card's ports, the DAC.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/dc_blocker.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "support/recording_host.h"

namespace sirvane {
namespace {

using testing::FmWrite;
using testing::RecordingHost;

// The register number goes to the base port first because the chip applies the data byte to
// whichever register was selected last.
void WriteFm(Machine& m, uint16_t base, uint8_t reg, uint8_t value) {
  m.Out(base, reg);
  m.Pause(21);
  m.Out(base + 1, value);
  m.Pause(51);
}

// The product is taken in 128 bits so that a long time multiplied by the rate cannot overflow
// before the division. The division truncates, so a time inside a frame gives that frame's index;
// t equal to kUnitsPerSecond gives exactly rate.
int64_t FrameAt(ShowTime t, int rate) {
  return static_cast<int64_t>(static_cast<__int128>(t) * rate / kUnitsPerSecond);
}

TEST(MachinePorts, ChipAnswersOnlyAtItsDefaultBaseAfterTheTimerFlagReset) {
  Machine m;
  WriteFm(m, port::kFmDefaultBase, 4, 0x60);
  WriteFm(m, port::kFmDefaultBase, 4, 0x80);
  EXPECT_EQ(m.In(port::kFmDefaultBase) & 0xE0, 0);
  // 0x389 is in the list although it takes data writes: reading it gives 0xFF, as at a port with
  // no device.
  for (uint16_t probe : {0x238, 0x258, 0x268, 0x278, 0x300, 0x201, 0x22F, 0x389}) {
    EXPECT_EQ(m.In(probe), 0xFF) << std::hex << probe;
  }
  EXPECT_EQ(m.In(port::kCardCommand) & 0x80, 0);  // the card is ready
}

TEST(MachinePorts, OplTimerOneSetsItsFlagsAfterItsPeriod) {
  Machine m;
  WriteFm(m, port::kFmDefaultBase, 2, 0xFF);  // one step: 80 us
  WriteFm(m, port::kFmDefaultBase, 4, 0x21);  // start timer 1, mask timer 2
  EXPECT_EQ(m.In(port::kFmDefaultBase) & 0xE0, 0);
  m.Spend(80 * kUnitsPerMicrosecond);
  // 0xC0 is bit 7, some timer has expired, with bit 6 for timer 1; bit 5 for the masked timer 2
  // stays clear.
  EXPECT_EQ(m.In(port::kFmDefaultBase) & 0xE0, 0xC0);
  WriteFm(m, port::kFmDefaultBase, 4, 0x60);  // stop and mask: the flags stay
  EXPECT_EQ(m.In(port::kFmDefaultBase) & 0xE0, 0xC0);
  WriteFm(m, port::kFmDefaultBase, 4, 0x80);
  EXPECT_EQ(m.In(port::kFmDefaultBase) & 0xE0, 0);
}

TEST(MachinePorts, EachAccessCostsItsTimeAndFmWritesReachTheHostWithTheirBank) {
  RecordingHost host;
  Machine m({}, &host);
  m.Out(0x388, 0xA0);
  m.Out(0x389, 0x44);
  m.Out(0x38A, 0xB3);
  m.Out(0x38B, 0x21);
  EXPECT_EQ(m.In(0x300), 0xFF);
  // Four writes and one read make five accesses, so the read of an absent port costs time too.
  EXPECT_EQ(m.Now(), 5 * kPortAccessCost);
  // A write is stamped with the time before its own cost: the first data byte is the second access
  // and so carries one cost, the last is the fourth and carries three. Selecting a register
  // reports nothing to the host.
  EXPECT_EQ(host.fmWrites,
            (std::vector<FmWrite>{{kPortAccessCost, 0, 0xA0, 0x44}, {3 * kPortAccessCost, 2, 0xB3, 0x21}}));
}

// The DAC level heard on both channels, after the card levels.
struct DacCase {
  uint8_t sample;
  uint8_t voiceLevel;
  uint8_t left;
  uint8_t right;
  int16_t expectLeft;
  int16_t expectRight;
};

TEST(MachinePorts, DacIsSampledAtEachWriteAndScaledByTheLevels) {
  const DacCase cases[] = {
      {0xC0, 0x00, 255, 0, 16384, 0},        // full voice level, left only
      {0xC0, 0xF0, 255, 255, 8192, 8192},    // four bits set: half
      {0xC0, 0xFF, 255, 255, 0, 0},          // silent
      {0x40, 0x00, 150, 150, -9637, -9637},  // start levels
      {0x80, 0x00, 255, 255, 0, 0},          // silence
  };
  for (const DacCase& c : cases) {
    RecordingHost host;
    Machine m({}, &host);
    m.Out(port::kCardCommand, 0x41);
    m.Out(port::kCardCommand, c.left);
    m.Out(port::kCardCommand, 0x42);
    m.Out(port::kCardCommand, c.right);
    m.Out(port::kOutputLevel, c.voiceLevel);
    m.Spend(1000 * kUnitsPerMicrosecond);
    const ShowTime writtenAt = m.Now();
    m.Out(port::kVoiceData, c.sample);
    m.Spend(1000 * kUnitsPerMicrosecond);
    m.RenderSoundToNow();
    const int rate = m.SampleRateHz();
    const int64_t first = FrameAt(writtenAt, rate);
    ASSERT_EQ(static_cast<int64_t>(host.audio.size()), 2 * FrameAt(m.Now(), rate));
    // The coupling capacitors let a step through at once (but for the 0.1 % their first sample
    // takes) and then fade it as a 10 Hz Butterworth high-pass does.
    const auto step = [&](double seconds, int16_t level) {
      const double wt = 2 * std::numbers::pi * DcBlocker::kCornerHz * seconds / std::numbers::sqrt2;
      return level * std::exp(-wt) * (std::cos(wt) - std::sin(wt));
    };
    const auto near = [](int16_t level) { return 1 + std::abs(level) / 500.0; };
    EXPECT_EQ(host.audio[2 * (first - 1)], 0) << "before the write";
    EXPECT_NEAR(host.audio[2 * first], c.expectLeft, near(c.expectLeft))
        << std::hex << int(c.sample) << " " << int(c.voiceLevel);
    EXPECT_NEAR(host.audio[2 * first + 1], c.expectRight, near(c.expectRight));
    const double held = static_cast<double>(host.audio.size() / 2 - 1 - first) / rate;
    EXPECT_NEAR(host.audio[host.audio.size() - 2], step(held, c.expectLeft), near(c.expectLeft)) << "the DAC holds";
  }
}

}  // namespace
}  // namespace sirvane
