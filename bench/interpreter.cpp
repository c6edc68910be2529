// Host speed of the interpreter: script lines per second of a "frame"/"goto" loop, headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/headless_host.h"
#include "interpreter/program.h"
#include "language/runtime.h"

namespace sirvane {
namespace {

constexpr double kShowSeconds = 10.0;

// Writes the script into a folder of its own for the life of the benchmark.
class LoopShow {
 public:
  explicit LoopShow(const std::string& script)
      : folder_(std::filesystem::temp_directory_path() / ("sirvane-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "loop.qap", std::ios::binary) << script;
  }
  ~LoopShow() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Runs the loop for kShowSeconds of show time; returns the lines interpreted.
double RunLoop(const std::filesystem::path& folder) {
  HeadlessOptions options;
  options.until = FromSeconds(kShowSeconds);
  HeadlessHost host(std::move(options));
  std::ostringstream messages;
  MachineOptions machineOptions;
  machineOptions.showFolder = folder;
  machineOptions.standardOutput = &messages;
  machineOptions.standardError = &messages;
  Machine machine(machineOptions, &host);
  Runtime rt(machine);
  // The step after every line counts the lines in a cell no script line here touches.
  rt.bodies.tapRecording = +[](Runtime& r) { r.vars.DoubleVariables[25] += 1.0; };
  RunProgram(rt, "loop");
  return rt.vars.DoubleVariables[25];
}

void Loop(benchmark::State& state, const char* script) {
  const LoopShow show(script);
  double lines = 0;
  for (auto _ : state) lines += RunLoop(show.Folder());
  state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}

void BM_FrameGotoLoop(benchmark::State& state) { Loop(state, "frame 'a'\ngoto 'a'\n\n"); }
void BM_FrameAssignGotoLoop(benchmark::State& state) { Loop(state, "frame 'a'\nd# = d# + 1\ngoto 'a'\n\n"); }

BENCHMARK(BM_FrameGotoLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAssignGotoLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane
