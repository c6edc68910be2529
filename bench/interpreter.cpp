// Host speed of the interpreter: script lines per second of a "frame"/"goto" loop, headless.
#include <benchmark/benchmark.h>

#include "headless_show.h"

namespace sirvane {
namespace {

constexpr double kShowSeconds = 10.0;

void Loop(benchmark::State& state, const char* script) {
  const BenchFolder show("bench");
  show.Write("loop.qap", script);
  double lines = 0;
  for (auto _ : state) lines += RunHeadlessShow(show.Path(), "loop", kShowSeconds);
  state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}

void BM_FrameGotoLoop(benchmark::State& state) { Loop(state, "frame 'a'\ngoto 'a'\n\n"); }
void BM_FrameAssignGotoLoop(benchmark::State& state) { Loop(state, "frame 'a'\nd# = d# + 1\ngoto 'a'\n\n"); }

BENCHMARK(BM_FrameGotoLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAssignGotoLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane
