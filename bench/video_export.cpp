// The demo's first part (105 s of show time) to MP4 at the default settings, in × real time,
// on 2 cores and on all of them: with only the frames that change encoded (the default), with
// every frame encoded (--video-cfr), and against the `ffmpeg` program encoding the same
// frames and sound: the show's 320x200 frames as raw RGB and its WAV, scaled with
// nearest-neighbour sampling and encoded with the same codecs, preset and quality. The
// same run writing only its WAV is what the show itself costs. Each reports the CPU seconds
// (user and system) its process spent, and Sirvane's runs their time over ffmpeg's on as
// many cores (of_ffmpeg). Run: build/bench_video_export
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(SIRVANE_BINARY_DIR) / "demo";
constexpr double kShowSeconds = 105;  // the menu returns after the first part
const std::vector<std::string> kFirstPart = {"--headless", "--until", "105", "--keys", "0.5:1,0.6:enter,25:y"};

struct Timing {
  double wallSeconds = -1;  // negative: the run failed
  double cpuSeconds = 0;    // user and system, the process and its threads
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// The process runs on its first `cores` CPUs (0: all it was given) while it lives; the
// programs it starts inherit that.
class CoreLimit {
 public:
  explicit CoreLimit(int cores) {
    sched_getaffinity(0, sizeof all_, &all_);
    if (cores <= 0) return;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
      if (!CPU_ISSET(cpu, &all_)) continue;
      CPU_SET(cpu, &some);
      ++taken;
    }
    sched_setaffinity(0, sizeof some, &some);
  }
  ~CoreLimit() { sched_setaffinity(0, sizeof all_, &all_); }
  CoreLimit(const CoreLimit&) = delete;
  CoreLimit& operator=(const CoreLimit&) = delete;

 private:
  cpu_set_t all_;
};

// Runs a program found on the PATH (or named by its path) in `folder`, its output discarded.
Timing TimedRun(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  int status = 1;
  rusage usage{};
  if (started) wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return {seconds, Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void Report(benchmark::State& state, const Timing& timing) {
  state.SetIterationTime(timing.wallSeconds);
  state.counters["x_real_time"] = kShowSeconds / timing.wallSeconds;
  state.counters["cpu_s"] = timing.cpuSeconds;
}

const std::vector<std::string> kFfmpegFromRawFrames = {
    "ffmpeg",   "-v",         "error",        "-y",        "-f",   "rawvideo",
    "-pix_fmt", "rgb24",      "-s",           "320x200",   "-r",   "60",
    "-i",       "frames.rgb", "-i",           "show.wav",  "-vf",  "scale=1440:1080:flags=neighbor",
    "-c:v",     "libx264",    "-preset",      "ultrafast", "-crf", "18",
    "-pix_fmt", "yuv420p",    "-c:a",         "aac",       "-b:a", "192k",
    "-ar",      "48000",      "reference.mp4"};

class DemoCopy : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    folder_ = fs::temp_directory_path() / ("sirvane-bench-video-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::copy(kDemo, folder_, fs::copy_options::recursive);
  }
  void TearDown(const benchmark::State&) override { fs::remove_all(folder_); }

 protected:
  // The demo's first part with these output options, timed on state.range(0) cores (0: all).
  void TimeFirstPart(benchmark::State& state, const std::vector<std::string>& outputs, bool againstFfmpeg) {
    const int cores = static_cast<int>(state.range(0));
    const double ffmpegSeconds = againstFfmpeg ? FfmpegSeconds(cores) : 0;
    if (ffmpegSeconds < 0) return state.SkipWithError("cannot time ffmpeg (is it installed?)");
    for (auto _ : state) {
      const CoreLimit limit(cores);
      const Timing timing =
          TimedRun(Joined({SIRVANE_EXECUTABLE}, Joined(kFirstPart, Joined(outputs, {"menu.sys"}))), folder_);
      if (timing.wallSeconds < 0) return state.SkipWithError("sirvane failed");
      Report(state, timing);
      if (againstFfmpeg) state.counters["of_ffmpeg"] = timing.wallSeconds / ffmpegSeconds;
    }
  }

  // ffmpeg on the same frames and sound, on that many cores: timed once, then remembered.
  double FfmpegSeconds(int cores) {
    auto known = ffmpegSeconds_.find(cores);
    if (known != ffmpegSeconds_.end()) return known->second.wallSeconds;
    Timing timing;
    if (MakeRawFrames()) {
      const CoreLimit limit(cores);
      timing = TimedRun(kFfmpegFromRawFrames, folder_);
    }
    ffmpegSeconds_[cores] = timing;
    return timing.wallSeconds;
  }

  static inline std::map<int, Timing> ffmpegSeconds_;

  fs::path folder_;

 private:
  // Frames taken losslessly at the screen's size, unpacked to raw RGB, and the WAV beside them.
  bool MakeRawFrames() {
    const std::vector<std::string> master = {"--video", "frames.mkv",  "--video-size", "320x200",  "--video-crf",
                                             "0",       "--video-cfr", "--wav",        "show.wav", "menu.sys"};
    return TimedRun(Joined({SIRVANE_EXECUTABLE}, Joined(kFirstPart, master)), folder_).wallSeconds >= 0 &&
           TimedRun(
               {"ffmpeg", "-v", "error", "-y", "-i", "frames.mkv", "-f", "rawvideo", "-pix_fmt", "rgb24", "frames.rgb"},
               folder_)
                   .wallSeconds >= 0;
  }
};

BENCHMARK_DEFINE_F(DemoCopy, SirvaneToMp4)(benchmark::State& state) {
  TimeFirstPart(state, {"--video", "show.mp4"}, true);
}

BENCHMARK_DEFINE_F(DemoCopy, SirvaneToMp4EveryFrame)(benchmark::State& state) {
  TimeFirstPart(state, {"--video", "show.mp4", "--video-cfr"}, true);
}

// The baseline: the same run with only its sound written, what the show itself costs.
BENCHMARK_DEFINE_F(DemoCopy, SirvaneToWavOnly)(benchmark::State& state) {
  TimeFirstPart(state, {"--wav", "show.wav"}, false);
}

// The reference, as the runs above compare with it.
BENCHMARK_DEFINE_F(DemoCopy, FfmpegFromRawFrames)(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = FfmpegSeconds(static_cast<int>(state.range(0)));
    if (seconds < 0) return state.SkipWithError("cannot time ffmpeg (is it installed?)");
    Report(state, ffmpegSeconds_[static_cast<int>(state.range(0))]);
  }
}

// Argument: the cores the run may use; 0 is all of them.
#define SIRVANE_ON_2_CORES_AND_ALL(name) \
  BENCHMARK_REGISTER_F(DemoCopy, name)   \
      ->ArgName("cores")                 \
      ->Arg(2)                           \
      ->Arg(0)                           \
      ->UseManualTime()                  \
      ->Iterations(1)                    \
      ->Unit(benchmark::kSecond)

SIRVANE_ON_2_CORES_AND_ALL(FfmpegFromRawFrames);
SIRVANE_ON_2_CORES_AND_ALL(SirvaneToMp4);
SIRVANE_ON_2_CORES_AND_ALL(SirvaneToMp4EveryFrame);
SIRVANE_ON_2_CORES_AND_ALL(SirvaneToWavOnly);

}  // namespace
