// Host time of the drawing commands a show repeats: a full-screen picture, a slide, a spray.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/video_setup.h"
#include "interpreter/main_loop.h"
#include "interpreter/runtime.h"
#include "language/arguments.h"
#include "language/line_fetch.h"

namespace sirvane {
namespace {

// A 320x200 picture: runs of 1 to 8 pixels of varying colours, as a photograph gives.
std::string FullScreenPicture() {
  std::string file(128, '\0');
  file[0] = 10;
  file[1] = 5;
  // The width 320 is stored low byte first: 0x40, then 0x01.
  file[66] = static_cast<char>(320 & 0xFF);
  file[67] = static_cast<char>(320 >> 8);
  uint32_t seed = 1;
  for (int line = 0; line < 200; ++line) {
    for (int x = 0; x < 320;) {
      // The fixed start seed and wrapping 32-bit arithmetic give the same picture on every run.
      // The first step makes seed 0x41C67EA6, hence a run of 7 pixels in colour 0x41.
      seed = seed * 1103515245u + 12345u;
      // Cut at the row's end, so no run crosses into the next line and x stops at exactly 320.
      const int run = std::min(1 + static_cast<int>((seed >> 16) % 8), 320 - x);
      // The top two bits mark a run count, the low six hold it: 7 becomes 0xC7. Colours of 0xC0
      // and above need no special case, as a count precedes each one.
      file += static_cast<char>(0xC0 | run);
      file += static_cast<char>(seed >> 24);
      x += run;
    }
  }
  file += static_cast<char>(12);
  // The cast keeps the low byte, so the 768 palette bytes count 0 to 255 three times.
  for (int i = 0; i < 768; ++i) file += static_cast<char>(i);
  return file;
}

class Show {
 public:
  explicit Show(const std::filesystem::path& folder) : machine_(Options(folder)), rt_(machine_) { SetUpVideo(rt_); }

  void Run(const std::string& line) {
    rt_.script.LineBuffer = line;
    StartLine(rt_, rt_.script.CommandWord);
    ExecuteCommand(rt_);
  }

 private:
  static MachineOptions Options(const std::filesystem::path& folder) {
    MachineOptions options;
    options.showFolder = folder;
    return options;
  }
  // Declared before rt_, which is constructed from it and must be destroyed first.
  Machine machine_;
  Runtime rt_;
};

void BM_LoadpcxFullScreen(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "sirvane-bench-graphics";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the picture is complete before
  // the timed loop loads it.
  std::ofstream(folder / "full.pcx", std::ios::binary) << FullScreenPicture();
  Show show(folder);
  for (auto _ : state) show.Run("loadpcx 'full.pcx' 0,0,320,200,9");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadpcxFullScreen)->Unit(benchmark::kMicrosecond);

void BM_Print2mSlideAcrossTheScreen(benchmark::State& state) {
  Show show(std::filesystem::temp_directory_path());
  for (auto _ : state) show.Run("print2m 0, 80, 240, 80 'Hello' 'yellow' 'blue'");
}
BENCHMARK(BM_Print2mSlideAcrossTheScreen)->Unit(benchmark::kMicrosecond);

void BM_Spray500Balls(benchmark::State& state) {
  Show show(std::filesystem::temp_directory_path());
  for (auto _ : state) show.Run("spray 'balls' 'green' 0,0,319,199,500,1");
}
BENCHMARK(BM_Spray500Balls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sirvane
