// Speed of sirvane --check: a show of 10,000 lines, clean and with an error on every tenth line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checker/show_checker.h"

namespace sirvane {
namespace {

// Includes the opening frame line and the closing end; the loop in LongShow writes the 9,998 lines
// between them.
constexpr int kLines = 10'000;

// A show folder holding one script of kLines lines, for the life of the benchmark.
class LongShow {
 public:
  explicit LongShow(bool withErrors)
      : folder_(std::filesystem::temp_directory_path() / ("sirvane-bench-check-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    // The stream is local to the constructor, so it is flushed and closed before CheckShow reads
    // the file.
    std::ofstream script(folder_ / "long.qap", std::ios::binary);
    script << "frame 'top'\n";
    for (int i = 1; i < kLines - 1; ++i) {
      switch (i % 10) {
        // Multiples of ten carry the error: both variants have the same number of lines and differ
        // only here.
        case 0: script << (withErrors ? "prnt 'no such command'\n" : "cls\n"); break;
        case 1: script << "box 'blue' 10,10,300,180,1\n"; break;
        case 2: script << "print1 40,150 'A line of the song, word by word' 'white' 'blue' 0,14\n"; break;
        case 3: script << "a% (b% + " << i << ") * 2\n"; break;
        case 4: script << "line 10,20,c% - 110,(d% + 8) * 2\n"; break;
        case 5: script << "circle 'yellow' 160,100,50,1\n"; break;
        case 6: script << "a$ 'some text'\n"; break;
        case 7: script << "onkey 'esc' 'top'\n"; break;
        case 8: script << "delay 0.5\n"; break;
        default: script << "goto 'top'\n"; break;
      }
    }
    script << "end\n";
  }
  ~LongShow() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor,
    // which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

void CheckLongShow(benchmark::State& state) {
  const LongShow show(state.range(0) != 0);
  for (auto _ : state) {
    // Fresh streams for each pass keep the messages of earlier passes from piling up in memory.
    std::ostringstream out, err;
    benchmark::DoNotOptimize(CheckShow(show.Folder(), "long", out, err));
  }
  // Items are script lines, so the reported rate is lines checked per second.
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetLabel(state.range(0) ? "1000 errors" : "clean");
}
BENCHMARK(CheckLongShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane
