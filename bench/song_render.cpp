// A long song rendered headless to WAV, against the same emulator fed the same register stream
// alone: seconds of song per second of host time, and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "capture/wav_file.h"
#include "interpreter/runtime.h"
#include "platform/machine.h"
#include "platform/opl_core.h"
#include "sound/music_player.h"
#include "sound/sound_state.h"
#include "sound/tick_handler.h"

namespace sirvane {
namespace {

const std::filesystem::path kSongFolder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared/testdata/cmf";
constexpr const char* kSong = "michaeld.cmf";

struct TimedWrite {
  ShowTime time;
  uint8_t reg, value;
};

// Records the sound into a WAV file and, when asked, the register stream of bank 0.
class RenderHost : public HostLink {
 public:
  RenderHost(const std::filesystem::path& wav, int rateHz, std::vector<TimedWrite>* stream) : stream_(stream) {
    std::string error;
    wav_.Open(wav, rateHz, error);
  }
  void Reached(Machine&, ShowTime) override {}
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) override {
    if (stream_ && bank == 0) stream_->push_back({now, reg, value});
  }
  void OnAudio(const int16_t* stereo, size_t frames, int) override {
    std::string error;
    wav_.Write(stereo, frames, error);
  }

 private:
  WavFile wav_;
  std::vector<TimedWrite>* stream_;
};

// The whole show side: machine, player, driver and mixer. Returns the song's length in seconds.
double RenderSong(OplCore core, std::vector<TimedWrite>* stream) {
  MachineOptions options;
  options.opl = core;
  options.showFolder = kSongFolder;
  RenderHost host(std::filesystem::temp_directory_path() / "sirvane-bench-song.wav", options.sampleRateHz, stream);
  Machine machine(options, &host);
  Runtime rt(machine);
  machine.SetTickVector([&rt] { TickHandler(rt); });
  const ShowTime start = machine.Now();
  StartSong(rt, kSong);
  while (rt.sound.SongEnded == 0 && rt.sound.SongRunning != 0) machine.Idle();
  machine.RenderSoundToNow();
  return ToSeconds(machine.Now() - start);
}

// The emulator alone, fed the recorded writes at their frames, into a WAV file as well.
void RenderStreamAlone(OplCore core, int rateHz, const std::vector<TimedWrite>& stream, double seconds) {
  RenderHost host(std::filesystem::temp_directory_path() / "sirvane-bench-alone.wav", rateHz, nullptr);
  const std::unique_ptr<OplEmulator> chip = MakeOplEmulator(core, rateHz);
  std::vector<int16_t> block(2 * 1024);
  int64_t rendered = 0;
  auto renderTo = [&](int64_t frame) {
    while (rendered < frame) {
      const size_t frames = static_cast<size_t>(std::min<int64_t>(frame - rendered, 1024));
      chip->Generate(block.data(), frames);
      host.OnAudio(block.data(), frames, rateHz);
      rendered += static_cast<int64_t>(frames);
    }
  };
  for (const TimedWrite& w : stream) {
    renderTo(static_cast<int64_t>(static_cast<__int128>(w.time) * rateHz / kUnitsPerSecond));
    chip->Write(w.reg, w.value);
  }
  renderTo(static_cast<int64_t>(seconds * rateHz));
}

void BM_SongRender(benchmark::State& state, OplCore core) {
  std::vector<TimedWrite> stream;
  const double songSeconds = RenderSong(core, &stream);
  const int rateHz = MachineOptions{}.sampleRateHz;
  double fullHost = 0, aloneHost = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    RenderSong(core, nullptr);
    auto t1 = std::chrono::steady_clock::now();
    RenderStreamAlone(core, rateHz, stream, songSeconds);
    auto t2 = std::chrono::steady_clock::now();
    const double full = std::chrono::duration<double>(t1 - t0).count();
    fullHost += full;
    aloneHost += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(full);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["song_s_per_s"] = songSeconds * iterations / fullHost;
  state.counters["alone_song_s_per_s"] = songSeconds * iterations / aloneHost;
  state.counters["ratio_to_alone"] = aloneHost / fullHost;
}

// One benchmark for each listed core.
const bool kRegistered = [] {
  for (const OplCoreRow& row : OplCores()) {
    benchmark::RegisterBenchmark(("BM_SongRender/" + std::string(row.name)).c_str(), BM_SongRender, row.core)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(2);
  }
  return true;
}();

}  // namespace
}  // namespace sirvane

// Without the shared test data there is nothing to measure: say so and end as a success.
int main(int argc, char** argv) {
  const std::filesystem::path song = sirvane::kSongFolder / sirvane::kSong;
  if (!std::filesystem::is_regular_file(song)) {
    std::cout << "bench_song_render: skipped: the song " << song.string() << " of the shared test data is not there\n";
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
