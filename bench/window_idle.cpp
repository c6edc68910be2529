// CPU use of Sirvane in a window, as a share of one core, against the bare emulator rendering
// the same song in the same run: a show that only waits (its start-up has written the chip),
// the demo's song playing, and a "waittimer" wait during the song. Needs a display and a sound
// device, e.g.:
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/bench_window_idle
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <adplug/nukedopl.h>
}

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kWarmUpSeconds = 3;  // start-up, the first frames, the song's first notes
constexpr double kMeasuredSeconds = 10;
constexpr int kRateHz = 49716;

const fs::path kDemoSong = fs::path(SIRVANE_BINARY_DIR) / "demo" / "song.cmf";

struct Show {
  const char* name;
  const char* script;
  bool playsSong;  // measured against the emulator playing the song alone
};
const Show kShows[] = {
    {"waiting", "frame 'a'\ndelay 18\ngoto 'a'\n", false},
    {"song", "playmusic 'song'\nwait_music_end\n", true},
    {"waittimer_in_song", "cleartimer\nplaymusic 'song'\nwaittimer 1200\n", true},
};

// A folder with the demo's song and the three shows, removed at the end.
class ShowFolder {
 public:
  ShowFolder() : path_(fs::temp_directory_path() / ("sirvane-window-bench-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
    fs::copy_file(kDemoSong, path_ / "song.cmf", fs::copy_options::overwrite_existing);
    for (const Show& show : kShows) std::ofstream(path_ / (std::string(show.name) + ".qap")) << show.script;
  }
  ~ShowFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

pid_t Spawn(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
  fs::current_path(previous);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// User and system time of a process so far, in seconds.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;  // up to utime, the 14th field
  long long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core a window run of `show` takes between the warm-up and its end.
double WindowShare(const ShowFolder& folder, const std::string& show, std::string& error) {
  const double until = kWarmUpSeconds + kMeasuredSeconds + 1;
  const pid_t pid = Spawn({SIRVANE_EXECUTABLE, "--until", std::to_string(until), show}, folder.Path());
  if (pid < 0) {
    error = "cannot start " SIRVANE_EXECUTABLE;
    return 0;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(kWarmUpSeconds));
  const double cpuStart = ProcessCpuSeconds(pid);
  const auto wallStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasuredSeconds));
  const double cpu = ProcessCpuSeconds(pid) - cpuStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (const int status = Wait(pid); status != 0) error = "the window run ended with status " + std::to_string(status);
  return 100 * cpu / wall;
}

struct FmWrite {
  double seconds;
  uint8_t reg, value;
};

// The song's register writes as the show makes them, from a headless run's FM log.
std::vector<FmWrite> SongWrites(const ShowFolder& folder) {
  const std::string until = std::to_string(kWarmUpSeconds + kMeasuredSeconds);
  Wait(Spawn({SIRVANE_EXECUTABLE, "--headless", "--until", until, "--fm-log", "song.fm", "song"}, folder.Path()));
  std::vector<FmWrite> writes;
  std::ifstream log(folder.Path() / "song.fm");
  double seconds = 0;
  int bank = 0;
  std::string reg, value;
  while (log >> seconds >> bank >> reg >> value) {
    if (bank == 0) {
      writes.push_back({seconds, static_cast<uint8_t>(std::stoi(reg, nullptr, 16)),
                        static_cast<uint8_t>(std::stoi(value, nullptr, 16))});
    }
  }
  return writes;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The share of one core the emulator alone needs to play the song in real time: the same
// writes at the same times, rendered in between, as fast as it can.
double BareEmulatorShare(const std::vector<FmWrite>& writes) {
  auto chip = std::make_unique<opl3_chip>();
  OPL3_Reset(chip.get(), kRateHz);
  std::vector<int16_t> buffer(2 * 1024);
  const double cpuStart = ThreadCpuSeconds();
  int64_t rendered = 0, sum = 0;
  auto renderTo = [&](double seconds) {
    const auto target = static_cast<int64_t>(seconds * kRateHz);
    while (rendered < target) {
      const auto frames = static_cast<uint32_t>(std::min<int64_t>(target - rendered, 1024));
      OPL3_GenerateStream(chip.get(), buffer.data(), frames);
      sum += buffer[0];
      rendered += frames;
    }
  };
  for (const FmWrite& w : writes) {
    renderTo(w.seconds);
    OPL3_WriteReg(chip.get(), w.reg, w.value);
  }
  renderTo(kWarmUpSeconds + kMeasuredSeconds);
  benchmark::DoNotOptimize(sum);
  return 100 * (ThreadCpuSeconds() - cpuStart) / (kWarmUpSeconds + kMeasuredSeconds);
}

void InWindow(benchmark::State& state, const Show& show) {
  if (!fs::exists(kDemoSong)) {
    state.SkipWithError("the demo is not built (cmake --build build --target demo)");
    return;
  }
  ShowFolder folder;
  for (auto _ : state) {
    std::string error;
    const double window = WindowShare(folder, show.name, error);
    if (!error.empty()) {
      state.SkipWithError((error + " (a display and a sound device are needed: run under xvfb-run)").c_str());
      return;
    }
    state.counters["cpu_percent_of_one_core"] = window;
    if (show.playsSong) {
      const std::vector<FmWrite> writes = SongWrites(folder);
      std::vector<double> shares;  // the median of a few, as the emulator alone runs in bursts
      for (int i = 0; i < 5; ++i) shares.push_back(BareEmulatorShare(writes));
      std::nth_element(shares.begin(), shares.begin() + 2, shares.end());
      const double emulator = shares[2];
      state.counters["emulator_alone_percent"] = emulator;
      state.counters["over_emulator_percent"] = window - emulator;
    }
  }
}

BENCHMARK_CAPTURE(InWindow, waiting, kShows[0])->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InWindow, song, kShows[1])->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InWindow, waittimer_in_song, kShows[2])->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
