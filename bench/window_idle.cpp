// CPU use of the window host while the machine only idles (a busy wait on the timer), as a
// percentage of one core. Needs a display and a sound device, e.g.:
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/bench_window_idle
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "host/window_host.h"
#include "platform/machine.h"
#include "platform/opl_core.h"
#include "platform/run_ended.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void IdleInWindow(benchmark::State& state, sirvane::OplCore opl) {
  constexpr double kWarmUpSeconds = 1;  // the window's first frames set up the renderer
  constexpr double kShowSeconds = 4;
  for (auto _ : state) {
    sirvane::WindowOptions options;
    options.until = sirvane::FromSeconds(kWarmUpSeconds + kShowSeconds);
    sirvane::WindowHost host(std::move(options));
    sirvane::MachineOptions machineOptions;
    machineOptions.opl = opl;
    if (!host.Open(machineOptions.sampleRateHz)) {
      state.SkipWithError("no display: run under xvfb-run");
      return;
    }
    sirvane::Machine machine(machineOptions, &host);
    machine.BiosSetVideoMode(19);
    while (machine.Now() < sirvane::FromSeconds(kWarmUpSeconds)) machine.Idle();
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    try {
      for (;;) machine.Idle();
    } catch (const sirvane::RunEnded&) {
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["cpu_percent_of_one_core"] = 100 * cpu / wall;
    state.counters["wall_per_show_second"] = wall / kShowSeconds;
  }
}

// One benchmark for each listed core.
const bool kRegistered = [] {
  for (const sirvane::OplCoreRow& row : sirvane::OplCores()) {
    benchmark::RegisterBenchmark(("IdleInWindow/" + std::string(row.name)).c_str(), IdleInWindow, row.core)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
