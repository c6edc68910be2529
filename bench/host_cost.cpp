// Host seconds per show second of scripts whose lines fail: the fuzzed scripts of the test
// data, tight loops of failing lines, and lines of deeply nested groups. Below 1 is faster
// than real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "headless_show.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

constexpr double kShowSeconds = 3.0;

void Measure(benchmark::State& state, const BenchFolder& show, const std::string& script) {
  double hostSeconds = 0, lines = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    lines += RunHeadlessShow(show.Path(), script, kShowSeconds, true);  // the linked files lie outside
    hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["host_s_per_show_s"] = hostSeconds / (runs * kShowSeconds);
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
  Measure(state, show, "f");
}

void BM_FailingLoop(benchmark::State& state, const char* lines) {
  const BenchFolder show("host-cost");
  show.Write("loop.qap", std::string(lines) + "goto 'nowhere'\nprints 'never reached'\n");
  Measure(state, show, "loop");
}

// One integer assignment of `depth` nested groups between two jumps; depth past 1000 fails at
// the limit.
void BM_NestedGroups(benchmark::State& state) {
  const auto depth = static_cast<size_t>(state.range(0));
  const BenchFolder show("host-cost");
  const std::string groups = std::string(depth, '(') + "1" + std::string(depth, ')');
  show.Write("nested.qap", "frame 'a'\nx% " + groups + "\ngoto 'a'\n\n");
  Measure(state, show, "nested");
  state.counters["line_chars"] = static_cast<double>(groups.size() + 3);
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

}  // namespace
}  // namespace sirvane
