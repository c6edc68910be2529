// The demo's first part (105 s of show time) to MP4 at the default settings, in × real time,
// against the `ffmpeg` program encoding the same frames and sound in the same run: the show's
// 320x200 frames as raw RGB and its WAV, scaled with nearest-neighbour sampling and encoded
// with the same codecs, preset and quality; and the same run writing only its WAV, what the
// show itself costs. Besides the speed, each reports the CPU seconds (user and system) its
// process spent. Run: build/bench_video_export
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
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

class DemoCopy : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    folder_ = fs::temp_directory_path() / ("sirvane-bench-video-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::copy(kDemo, folder_, fs::copy_options::recursive);
  }
  void TearDown(const benchmark::State&) override { fs::remove_all(folder_); }

 protected:
  // The demo's first part with these output options, timed.
  void TimeFirstPart(benchmark::State& state, const std::vector<std::string>& outputs) {
    for (auto _ : state) {
      const Timing timing =
          TimedRun(Joined({SIRVANE_EXECUTABLE}, Joined(kFirstPart, Joined(outputs, {"menu.sys"}))), folder_);
      if (timing.wallSeconds < 0) return state.SkipWithError("sirvane failed");
      Report(state, timing);
    }
  }

  fs::path folder_;
};

BENCHMARK_DEFINE_F(DemoCopy, SirvaneToMp4)(benchmark::State& state) { TimeFirstPart(state, {"--video", "show.mp4"}); }

// The baseline: the same run with only its sound written, what the show itself costs.
BENCHMARK_DEFINE_F(DemoCopy, SirvaneToWavOnly)(benchmark::State& state) { TimeFirstPart(state, {"--wav", "show.wav"}); }

// The reference: frames taken losslessly at the screen's size, unpacked to raw RGB and the
// WAV beside them (not timed), then encoded by ffmpeg (timed).
BENCHMARK_DEFINE_F(DemoCopy, FfmpegFromRawFrames)(benchmark::State& state) {
  const std::vector<std::string> master = {"--video", "frames.mkv", "--video-size", "320x200", "--video-crf",
                                           "0",       "--wav",      "show.wav",     "menu.sys"};
  if (TimedRun(Joined({SIRVANE_EXECUTABLE}, Joined(kFirstPart, master)), folder_).wallSeconds < 0 ||
      TimedRun({"ffmpeg", "-v", "error", "-y", "-i", "frames.mkv", "-f", "rawvideo", "-pix_fmt", "rgb24", "frames.rgb"},
               folder_)
              .wallSeconds < 0) {
    return state.SkipWithError("cannot make the raw frames (is ffmpeg installed?)");
  }
  for (auto _ : state) {
    const Timing timing =
        TimedRun({"ffmpeg",   "-v",         "error",        "-y",        "-f",   "rawvideo",
                  "-pix_fmt", "rgb24",      "-s",           "320x200",   "-r",   "60",
                  "-i",       "frames.rgb", "-i",           "show.wav",  "-vf",  "scale=1440:1080:flags=neighbor",
                  "-c:v",     "libx264",    "-preset",      "ultrafast", "-crf", "18",
                  "-pix_fmt", "yuv420p",    "-c:a",         "aac",       "-b:a", "192k",
                  "-ar",      "48000",      "reference.mp4"},
                 folder_);
    if (timing.wallSeconds < 0) return state.SkipWithError("ffmpeg failed");
    Report(state, timing);
  }
}

BENCHMARK_REGISTER_F(DemoCopy, SirvaneToMp4)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_REGISTER_F(DemoCopy, SirvaneToWavOnly)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_REGISTER_F(DemoCopy, FfmpegFromRawFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
