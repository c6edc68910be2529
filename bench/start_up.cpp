// Start-up to exit, in milliseconds of wall time a run: `sirvane --headless` on an empty
// script, `sirvane --check` of the demo and `/bin/true` in the same process, and the shared
// libraries the headless run loads (libraries). Run: build/bench_start_up
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Times child processes from just before the spawn until they have been waited for. Each benchmark
// passes a command line to TimeRuns, which runs it through RunProgram once an iteration and stops
// at the first failure. The fixture supplies a scratch folder holding a zero-length script. The
// library count comes from one more run after the timed loop, so the loader's tracing adds nothing
// to the timings.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with its output to `output` (standard error too); false unless it ends 0.
bool RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {},
                const fs::path& output = "/dev/null") {
  // The pointers borrow from the argument strings, which outlive the call; posix_spawn needs the
  // closing null.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const std::string& e : extraEnvironment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The order matters: descriptor 1 is opened first, then copied to 2. The other way round,
  // standard error would go to the parent's standard output.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // If waitpid fails, status stays 1, which on Linux reads as killed by signal 1, not as an exit,
  // so the result is false.
  int status = 1;
  if (started) waitpid(pid, &status, 0);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class EmptyShow : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    folder_ = fs::temp_directory_path() / ("sirvane-bench-start-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "empty.qap").flush();
  }
  void TearDown(const benchmark::State&) override { fs::remove_all(folder_); }

 protected:
  void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      if (!RunProgram(args)) return state.SkipWithError("the run failed");
      // The value is in seconds; UseManualTime makes it the reported time, and kMillisecond only
      // changes the display.
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }

  fs::path folder_;
};

BENCHMARK_DEFINE_F(EmptyShow, HeadlessEmptyScript)(benchmark::State& state) {
  TimeRuns(state, {SIRVANE_EXECUTABLE, "--headless", (folder_ / "empty.qap").string()});
  const fs::path log = folder_ / "libs.txt";
  // LD_DEBUG makes the glibc loader trace to standard error, which RunProgram sends to the log.
  RunProgram({SIRVANE_EXECUTABLE, "--headless", (folder_ / "empty.qap").string()}, {"LD_DEBUG=libs"}, log);
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int libraries = 0;
  // Starting again at `at + 1` steps past the match just counted.
  for (size_t at = text.find("calling init: "); at != std::string::npos; at = text.find("calling init: ", at + 1)) {
    ++libraries;
  }
  state.counters["libraries"] = libraries;
}

BENCHMARK_DEFINE_F(EmptyShow, CheckOfTheDemo)(benchmark::State& state) {
  TimeRuns(state, {SIRVANE_EXECUTABLE, "--check", (fs::path(SIRVANE_BINARY_DIR) / "demo" / "menu.sys").string()});
}

BENCHMARK_DEFINE_F(EmptyShow, BinTrue)(benchmark::State& state) { TimeRuns(state, {"/bin/true"}); }

BENCHMARK_REGISTER_F(EmptyShow, HeadlessEmptyScript)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(EmptyShow, CheckOfTheDemo)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(EmptyShow, BinTrue)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
