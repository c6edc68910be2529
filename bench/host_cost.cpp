// Host seconds per show second of scripts whose lines fail: the fuzzed scripts of the test
// data, tight loops of failing lines, missing files in big folders, long lines and lines of
// deeply nested groups. Below 1 is faster than real time; the worst case is printed last.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "headless_show.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

constexpr double kShowSeconds = 3.0;

struct Worst {
  double ratio = 0;
  std::string name;
};
Worst worst;  // over every case run

void Measure(benchmark::State& state, const BenchFolder& show, const std::string& script, const std::string& label) {
  double hostSeconds = 0, lines = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    lines += RunHeadlessShow(show.Path(), script, kShowSeconds, true);  // the linked files lie outside
    hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double runs = static_cast<double>(state.iterations());
  const double ratio = hostSeconds / (runs * kShowSeconds);
  state.counters["host_s_per_show_s"] = ratio;
  if (ratio > worst.ratio) worst = Worst{ratio, label};
  state.counters["host_us_per_line"] = lines > 0 ? 1e6 * hostSeconds / lines : 0;
}

// The scripts name the demo's files: the demo folder's files are linked beside them.
void BM_FuzzScript(benchmark::State& state, const char* name) {
  const fs::path script = fs::path(SIRVANE_TESTDATA_DIR) / "fuzz" / name;
  if (std::string(SIRVANE_TESTDATA_DIR).empty() || !fs::exists(script)) {
    state.SkipWithError("no test data");
    return;
  }
  const BenchFolder show("host-cost");
  for (const auto& entry : fs::directory_iterator(fs::path(SIRVANE_BINARY_DIR) / "demo")) {
    show.Link(entry.path().filename().string(), entry.path());
  }
  show.Link("f.qap", script);
  Measure(state, show, "f", name);
}

void BM_FailingLoop(benchmark::State& state, const char* lines) {
  const BenchFolder show("host-cost");
  show.Write("loop.qap", std::string(lines) + "goto 'nowhere'\nprints 'never reached'\n");
  Measure(state, show, "loop", "failing loop " + std::string(lines).substr(0, 20));
}

// One integer assignment of `depth` nested groups between two jumps; depth past 1000 fails at
// the limit.
void BM_NestedGroups(benchmark::State& state) {
  const auto depth = static_cast<size_t>(state.range(0));
  const BenchFolder show("host-cost");
  const std::string groups = std::string(depth, '(') + "1" + std::string(depth, ')');
  show.Write("nested.qap", "frame 'a'\nx% " + groups + "\ngoto 'a'\n\n");
  Measure(state, show, "nested", "nested groups " + std::to_string(depth));
  state.counters["line_chars"] = static_cast<double>(groups.size() + 3);
}

// A missing file looked up in a loop, in a folder of `files` other files.
void BM_MissingFileInBigFolder(benchmark::State& state) {
  const BenchFolder show("host-cost");
  for (int i = 0; i < state.range(0); ++i) show.Write("file" + std::to_string(i) + ".dat", "");
  show.Write("loop.qap", "frame 'a'\nloadpcx 'none.pcx' 0,0,1,1,9\nplaymusic 'none'\ngoto 'a'\n\n");
  // A show's folder as it is played: unchanged for a while.
  fs::last_write_time(show.Path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  Measure(state, show, "loop", "missing file among " + std::to_string(state.range(0)));
}

// A 100 KB line of each kind: printed text, a jump to a missing label of that length, and
// 50,000 nested groups.
void BM_LongLine(benchmark::State& state, const char* kind) {
  constexpr size_t kLength = 100'000;
  const BenchFolder show("host-cost");
  const std::string k(kind);
  const std::string line = k == "text"    ? "prints '" + std::string(kLength, 'x') + "'"
                           : k == "label" ? "goto '" + std::string(kLength, 'L') + "'"
                                          : "x% " + std::string(kLength / 2, '(') + "1" + std::string(kLength / 2, ')');
  show.Write("long.qap", "frame 'a'\n" + line + "\ngoto 'a'\n\n");
  Measure(state, show, "long", "100 KB line: " + k);
}

BENCHMARK_CAPTURE(BM_FuzzScript, slow_1, "slow-1.qap")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FuzzScript, slow_2, "slow-2.qap")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FuzzScript, slow_3, "slow-3.qap")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingLoop, missing_label, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingLoop, missing_files,
                  "loadpcx 'none.pcx' 0,0,1,1,9\nplaymusic 'none'\nloadfont 'none.fnt'\nreadfile a$\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_FailingLoop, too_deep,
    "box 'red' "
    "((((((((((((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))))))))))),1,1,1\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedGroups)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissingFileInBigFolder)->Arg(10)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, text, "text")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, missing_label, "label")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, nested, "nested")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("worst host_s_per_show_s: %.3f (%s)\n", sirvane::worst.ratio, sirvane::worst.name.c_str());
  return 0;
}
