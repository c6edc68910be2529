// The mixer: a voice programmed through the ports sounds at its pitch on every core and stops at key-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/machine.h"
#include "platform/opl_core.h"
#include "platform/ports.h"
#include "support/recording_host.h"

namespace sirvane {
namespace {

using testing::RecordingHost;

class Voice {
 public:
  explicit Voice(OplCore core, uint16_t base = port::kFmDefaultBase) : machine_(Options(core), &host_), base_(base) {}

  // Renders as the window does: a chip at rest is left alone until its next write.
  void LeaveRestingChipsAlone() { host_.exactSound = false; }

  void Write(uint8_t reg, uint8_t value) {
    machine_.Out(base_, reg);
    machine_.Pause(31);
    machine_.Out(base_ + 1, value);
    machine_.Pause(51);
  }

  // Channel 0 as a plain sustained carrier: the modulator fully attenuated, fast attack and release.
  void ProgramSine(uint8_t carrierWaveform) {
    for (auto [reg, value] : {std::pair<uint8_t, uint8_t>{0x20, 0x21},
                              {0x23, 0x21},
                              {0x40, 0x3F},
                              {0x43, 0x00},
                              {0x60, 0xF0},
                              {0x63, 0xF0},
                              {0x80, 0x0F},
                              {0x83, 0x0F},
                              {0xC0, 0x00},
                              {0xE0, 0x00},
                              {0xE3, carrierWaveform}}) {
      Write(reg, value);
    }
  }
  void KeyOn(uint16_t fnumber, int block) {
    Write(0xA0, fnumber & 0xFF);
    Write(0xB0, static_cast<uint8_t>(0x20 | block << 2 | fnumber >> 8));
  }
  void KeyOff() { Write(0xB0, 0x00); }

  // Samples of one channel (0 left, 1 right) over the next `seconds` of sound.
  std::vector<int16_t> Listen(double seconds, int channel = 0) {
    const size_t from = host_.audio.size();
    machine_.Spend(FromSeconds(seconds));
    machine_.RenderSoundToNow();
    std::vector<int16_t> samples;
    for (size_t i = from + channel; i < host_.audio.size(); i += 2) samples.push_back(host_.audio[i]);
    return samples;
  }
  int Rate() const { return machine_.SampleRateHz(); }

 private:
  static MachineOptions Options(OplCore core) {
    MachineOptions options;
    options.opl = core;
    return options;
  }

  RecordingHost host_;
  Machine machine_;
  uint16_t base_;
};

double MeasuredHz(const std::vector<int16_t>& samples, int rate) {
  int rising = 0;
  for (size_t i = 1; i < samples.size(); ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
  return rising * static_cast<double>(rate) / static_cast<double>(samples.size());
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

class EveryCore : public ::testing::TestWithParam<OplCore> {};

TEST_P(EveryCore, NoteSoundsAtItsPitchAndStopsAtKeyOff) {
  Voice voice(GetParam());
  voice.ProgramSine(0x00);
  EXPECT_LE(Peak(voice.Listen(0.05)), 4) << "silent before key-on";
  voice.KeyOn(580, 4);  // 580 * 49716 / 2^16 = 440 Hz
  voice.Listen(0.05);   // past the attack
  const std::vector<int16_t> note = voice.Listen(0.5);
  EXPECT_NEAR(MeasuredHz(note, voice.Rate()), 440.0, 4.0);
  EXPECT_GT(Peak(note), 1000);
  voice.KeyOff();
  voice.Listen(0.1);  // the release
  EXPECT_LE(Peak(voice.Listen(0.3)), 4);
}

// An OPL2 plays sine until register 1 bit 5 allows the other waveforms.
TEST_P(EveryCore, WaveformsNeedTheWaveSelectEnableBit) {
  Voice voice(GetParam());
  voice.ProgramSine(0x01);  // half-sine: the negative half is cut
  voice.KeyOn(580, 4);
  voice.Listen(0.05);
  // A sine swings as far down as up; a half-sine is one-sided, even with its mean taken away by
  // the card's coupling capacitor (down about half as far as up).
  const auto downOverUp = [](const std::vector<int16_t>& s) {
    return -static_cast<double>(*std::min_element(s.begin(), s.end())) / *std::max_element(s.begin(), s.end());
  };
  std::vector<int16_t> sound = voice.Listen(0.1);
  EXPECT_GT(downOverUp(sound), 0.9) << "a full sine while the bit is clear";
  voice.Write(0x01, 0x20);
  voice.Listen(0.3);  // the capacitor settles on the half-sine's mean
  sound = voice.Listen(0.1);
  EXPECT_LT(downOverUp(sound), 0.6) << "the half-sine once the bit is set";
  voice.Write(0x01, 0x00);
  voice.Listen(0.3);
  sound = voice.Listen(0.1);
  EXPECT_GT(downOverUp(sound), 0.9) << "sine again once the bit is cleared";
}

// A window leaves a chip at rest unrendered. Until the next write it sounds as the chip would
// (silence); afterwards only the phase of the chip's free-running counters differs, so a new
// note has the pitch and level of the same note on a chip that was rendered all along.
TEST_P(EveryCore, ChipAtRestIsLeftAloneAndResumesAsIfItHadRun) {
  Voice rendered(GetParam()), leftAlone(GetParam());
  leftAlone.LeaveRestingChipsAlone();
  std::vector<int16_t> heard[2];
  for (Voice* voice : {&rendered, &leftAlone}) {
    voice->ProgramSine(0x00);
    voice->KeyOn(580, 4);
    voice->Listen(0.2);
    voice->KeyOff();
    heard[voice == &leftAlone] = voice->Listen(2.0);  // the release, then a long rest
  }
  EXPECT_EQ(heard[0], heard[1]) << "the same sound up to the next write";
  for (Voice* voice : {&rendered, &leftAlone}) {
    voice->KeyOn(580, 4);
    voice->Listen(0.05);
    heard[voice == &leftAlone] = voice->Listen(0.5);
  }
  EXPECT_NEAR(MeasuredHz(heard[1], leftAlone.Rate()), MeasuredHz(heard[0], rendered.Rate()), 2.0);
  EXPECT_NEAR(Peak(heard[1]), Peak(heard[0]), Peak(heard[0]) / 50);
}

TEST(Mixer, SecondRegisterBankIsAChipOfItsOwnHeardOnBothChannels) {
  Voice voice(OplCore::Nuked, port::kFmDefaultBase + 2);
  voice.ProgramSine(0x00);
  voice.KeyOn(580, 4);
  voice.Listen(0.05);
  const std::vector<int16_t> left = voice.Listen(0.2, 0);
  EXPECT_NEAR(MeasuredHz(left, voice.Rate()), 440.0, 6.0);
  EXPECT_GT(Peak(left), 1000);
  EXPECT_GT(Peak(voice.Listen(0.2, 1)), 1000);
}

std::vector<OplCore> EveryListedCore() {
  std::vector<OplCore> cores;
  for (const OplCoreRow& row : OplCores()) cores.push_back(row.core);
  return cores;
}

INSTANTIATE_TEST_SUITE_P(Cores, EveryCore, ::testing::ValuesIn(EveryListedCore()), [](const auto& info) {
  for (const OplCoreRow& row : OplCores()) {
    if (row.core == info.param) return std::string(row.name);
  }
  return std::string("unlisted");
});

}  // namespace
}  // namespace sirvane
