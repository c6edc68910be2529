// Sound rendering through the machine against the bare emulator core on the same register stream,
// in seconds of sound per second of CPU.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

extern "C" {
#include <adplug/nukedopl.h>
}

#include "platform/host_link.h"
#include "platform/machine.h"
#include "platform/ports.h"

namespace {

using sirvane::ShowTime;

constexpr int kTicksPerSecond = 140;
constexpr int kSongSeconds = 20;
constexpr int kRateHz = 49716;

using Writes = std::vector<std::pair<uint8_t, uint8_t>>;

// A song-like stream: nine voices set up at the first tick, then a note change on one of them
// every few ticks, each a key-off, a new frequency and a key-on.
std::vector<Writes> SongTicks() {
  std::vector<Writes> ticks(kTicksPerSecond * kSongSeconds);
  const uint8_t operatorOffsets[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
  for (int ch = 0; ch < 9; ++ch) {
    const uint8_t op = operatorOffsets[ch];
    for (auto [reg, value] : Writes{{0x20, 0x21},
                                    {0x23, 0x21},
                                    {0x40, 0x18},
                                    {0x43, 0x00},
                                    {0x60, 0xF3},
                                    {0x63, 0xF4},
                                    {0x80, 0x55},
                                    {0x83, 0x36},
                                    {0xE0, 0x00},
                                    {0xE3, 0x01}}) {
      ticks[0].emplace_back(static_cast<uint8_t>(reg + op), value);
    }
    ticks[0].emplace_back(static_cast<uint8_t>(0xC0 + ch), 0x06);
  }
  ticks[0].emplace_back(0x01, 0x20);
  const uint16_t fnumbers[7] = {0x157, 0x16B, 0x181, 0x198, 0x1B0, 0x1CA, 0x1E5};
  for (size_t t = 1, step = 0; t < ticks.size(); t += 5, ++step) {
    const uint8_t ch = step % 9;
    const uint16_t fnumber = fnumbers[step % 7];
    const uint8_t block = 3 + step % 3;
    ticks[t] = {{static_cast<uint8_t>(0xB0 + ch), 0x00},
                {static_cast<uint8_t>(0xA0 + ch), static_cast<uint8_t>(fnumber & 0xFF)},
                {static_cast<uint8_t>(0xB0 + ch), static_cast<uint8_t>(0x20 | block << 2 | fnumber >> 8)}};
  }
  return ticks;
}

// Takes the frames the machine hands out, as a headless host would before writing them.
class SinkHost : public sirvane::HostLink {
 public:
  void Reached(sirvane::Machine&, ShowTime) override {}
  void OnAudio(const int16_t* frames, size_t count, int) override {
    for (size_t i = 0; i < 2 * count; i += 64) sum_ += frames[i];
    benchmark::DoNotOptimize(sum_);
  }

 private:
  int64_t sum_ = 0;
};

// The show's way: the tick handler plays the tick's writes through the ports, with the
// settling pauses; the script side idles until the song has ended.
void ThroughTheMachine(benchmark::State& state) {
  const std::vector<Writes> song = SongTicks();
  for (auto _ : state) {
    SinkHost host;
    sirvane::Machine m({}, &host);
    size_t tick = 0;
    m.SetTickVector([&] {
      if (tick >= song.size()) return;
      for (auto [reg, value] : song[tick]) {
        m.Out(sirvane::port::kFmDefaultBase, reg);
        m.Pause(31);
        m.Out(sirvane::port::kFmDefaultBase + 1, value);
        m.Pause(51);
      }
      ++tick;
    });
    const uint16_t divisor = sirvane::kTimerInputHz / kTicksPerSecond;
    m.Out(sirvane::port::kTimerControl, 0x36);
    m.Out(sirvane::port::kTimerCounter0, divisor & 0xFF);
    m.Out(sirvane::port::kTimerCounter0, divisor >> 8);
    while (tick < song.size()) m.Idle();
    m.RenderSoundToNow();
  }
  state.counters["sound_s_per_s"] = benchmark::Counter(
      static_cast<double>(kSongSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The emulator alone: the same writes at the same ticks, rendered in between.
void BareEmulator(benchmark::State& state) {
  const std::vector<Writes> song = SongTicks();
  std::vector<int16_t> buffer(2 * 1024);
  for (auto _ : state) {
    auto chip = std::make_unique<opl3_chip>();
    OPL3_Reset(chip.get(), kRateHz);
    int64_t rendered = 0;
    int64_t sum = 0;
    for (size_t t = 0; t <= song.size(); ++t) {
      const int64_t target = static_cast<int64_t>(t + 1) * kRateHz / kTicksPerSecond;
      while (rendered < target) {
        const auto frames = static_cast<uint32_t>(std::min<int64_t>(target - rendered, 1024));
        OPL3_GenerateStream(chip.get(), buffer.data(), frames);
        for (size_t i = 0; i < 2 * frames; i += 64) sum += buffer[i];
        rendered += frames;
      }
      if (t < song.size()) {
        for (auto [reg, value] : song[t]) OPL3_WriteReg(chip.get(), reg, value);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["sound_s_per_s"] = benchmark::Counter(
      static_cast<double>(kSongSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BareEmulator)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThroughTheMachine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
