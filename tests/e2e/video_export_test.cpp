// --video: the file read back through libavformat — its streams and timing, its frames
// against screenshots of the same run, its sound against the WAV of the same run, the same
// file from the same inputs, a finished file however the run ends, and bad input.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <memory>
#include <sstream>

#include "decoded_video.h"
#include "support/screenshot.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// The program runs with --video, DecodeVideo reads the result back, and the tests compare it with
// what the same run wrote by other ways: screenshots, a WAV and the transcript. FramesFor and
// FrameFrom turn show times into frame counts and numbers, while Envelope and Correlation reduce
// sound to a level curve that survives lossy coding. The DemoVideo tests share one long run made
// by RunDemo. The tests that play the demo are skipped when its menu.sys is not in this folder.
const std::filesystem::path kDemoFolder = std::filesystem::path(SIRVANE_BINARY_DIR) / "demo";

// Draws, then loops until the run is ended from outside.
constexpr const char* kLoop = "box 'red' 10,10,100,100,1\nframe 'loop'\ngoto 'loop'\n\n";

// A file that could not be read stays at rate 0 with no samples, and Seconds then gives 0 instead
// of dividing by zero.
struct Wav {
  int rateHz = 0;
  std::vector<float> samples;  // interleaved stereo
  double Seconds() const { return rateHz ? static_cast<double>(samples.size() / 2) / rateHz : 0; }
};

Wav ReadWav(const std::filesystem::path& path) {
  SF_INFO info{};
  // libsndfile requires the format field to be 0 when a file is opened for reading, hence the
  // zeroed structure.
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  Wav wav;
  if (!file) return wav;
  wav.rateHz = info.samplerate;
  // The buffer has room for two samples a frame, so the file must be stereo: sf_readf_float writes
  // one value per channel for each frame.
  wav.samples.resize(static_cast<size_t>(info.frames) * 2);
  sf_readf_float(file, wav.samples.data(), info.frames);
  sf_close(file);
  return wav;
}

// Root mean square of both channels in windows of `seconds`, each starting at its own time.
std::vector<double> Envelope(const std::vector<float>& stereo, int rateHz, double seconds) {
  std::vector<double> envelope;
  const size_t frames = stereo.size() / 2;
  for (size_t w = 0;; ++w) {
    // Both edges are computed from the window's number, so rounding does not add up. At 44100 Hz,
    // 5 ms are 220.5 frames: the first window ends at 221 and the second at 441.
    const auto start = static_cast<size_t>(std::llround(w * seconds * rateHz));
    const auto end = static_cast<size_t>(std::llround((w + 1) * seconds * rateHz));
    // A window that would run past the end is dropped, so the curve holds full windows only.
    if (end > frames) break;
    double sum = 0;
    for (size_t i = 2 * start; i < 2 * end; ++i) sum += static_cast<double>(stereo[i]) * stereo[i];
    envelope.push_back(std::sqrt(sum / (2.0 * static_cast<double>(end - start))));
  }
  return envelope;
}

// The result is 1 for curves of the same shape whatever their levels, since it is divided by the
// size of both. A positive lag pairs a[i] with a later b[i + lag], so the best lag is positive
// when b is behind a.
double Correlation(const std::vector<double>& a, const std::vector<double>& b, int lag) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const long j = static_cast<long>(i) + lag;
    // Pairs outside b are left out of all three sums, so a shift does not lower the result just
    // because the overlap is shorter.
    if (j < 0 || j >= static_cast<long>(b.size())) continue;
    ab += a[i] * b[j];
    aa += a[i] * a[i];
    bb += b[j] * b[j];
  }
  // Silence on either side gives 0 instead of a division by zero.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The frames a video of that many seconds holds: the run's end rounds to the nearest frame.
int64_t FramesFor(double seconds, int fps) { return std::llround(seconds * fps); }
// The first frame whose time is at or after `seconds`.
int64_t FrameFrom(double seconds, int fps) { return static_cast<int64_t>(std::ceil(seconds * fps - 1e-9)); }

// Key frames, and so the points a player can seek to, at most this far apart.
constexpr double kMostSecondsBetweenKeys = 2;

void ExpectKeysAtMostTwoSecondsApart(const DecodedVideo& video, double endSeconds, const std::string& what) {
  ASSERT_FALSE(video.keySeconds.empty()) << what;
  EXPECT_EQ(video.keySeconds.front(), video.encodedSeconds.front()) << what;
  for (size_t i = 1; i < video.keySeconds.size(); ++i) {
    EXPECT_LE(video.keySeconds[i] - video.keySeconds[i - 1], kMostSecondsBetweenKeys + 1e-6) << what << " at " << i;
  }
  EXPECT_LE(endSeconds - video.keySeconds.back(), kMostSecondsBetweenKeys + 1e-6) << what;
}

TEST(VideoExport, EachContainerHasItsStreamsAndLastsTheShowTime) {
  const struct {
    const char* file;
    std::vector<std::string> options;
    const char* videoCodec;
    const char* audioCodec;
    int fps, width, height;
    bool everyFrame;
  } cases[] = {
      {"show.mp4", {}, "h264", "aac", 60, 1440, 1080, false},
      {"show.mp4", {"--video-cfr"}, "h264", "aac", 60, 1440, 1080, true},
      {"show.mkv", {"--video-fps", "70", "--video-size", "640x480"}, "h264", "flac", 70, 640, 480, false},
      {"show.webm", {"--video-size", "320x240", "--video-cfr"}, "vp9", "opus", 60, 320, 240, true},
      {"show.webm", {"--video-size", "320x240"}, "vp9", "opus", 60, 320, 240, false},
  };
  for (const auto& c : cases) {
    const std::string what = c.file + (c.everyFrame ? std::string(" --video-cfr") : "");
    ScratchFolder show;
    show.Write("loop.qap", kLoop);
    std::vector<std::string> args{"--headless", "--until", "4.5", "--video", c.file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("loop");
    const RunResult run = RunSirvane(args, show.Path());
    ASSERT_EQ(run.status, 0) << what << ": " << run.err;
    EXPECT_EQ(run.err, "") << "no progress line when standard error is no terminal";
    const DecodedVideo video = DecodeVideo(show.Path() / c.file, {}, c.fps);
    ASSERT_EQ(video.error, "") << what;
    EXPECT_EQ(video.streams, 2) << what;
    EXPECT_EQ(video.videoCodec, c.videoCodec);
    EXPECT_EQ(video.audioCodec, c.audioCodec);
    EXPECT_EQ(video.width, c.width);
    EXPECT_EQ(video.height, c.height);
    EXPECT_EQ(static_cast<int64_t>(video.frameHashes.size()), FramesFor(4.5, c.fps)) << what;
    // Matroska counts in milliseconds; WebM moves everything by Opus's 6.5 ms start-up.
    ASSERT_FALSE(video.encodedSeconds.empty());
    EXPECT_LE(video.encodedSeconds[0], 1024.0 / 48000) << what;
    for (const double seconds : video.encodedSeconds) {
      const double frames = (seconds - video.encodedSeconds[0]) * c.fps;
      ASSERT_NEAR(frames, std::round(frames), 0.001 * c.fps) << what << ": a picture at a frame time";
    }
    if (c.everyFrame) {
      EXPECT_EQ(video.streamFramesPerSecond, c.fps) << what;
      EXPECT_EQ(video.encodedSeconds.size(), video.frameHashes.size()) << what;
    } else {
      // The screen before and after the box, a key frame at 2 and 4 s of the still picture, and
      // the last frame time.
      EXPECT_LE(video.encodedSeconds.size(), 5u) << what;
      ExpectKeysAtMostTwoSecondsApart(video, 4.5, what);
    }
    EXPECT_EQ(video.soundRateHz, 48000) << what;
    EXPECT_NEAR(video.SoundSeconds(), 4.5, 1024.0 / 48000) << what;
    for (const auto& entry : std::filesystem::directory_iterator(show.Path())) {
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << "left behind: " << entry.path();
    }
  }
}

// Lossless, so that the pictures compare exactly: the frames that change alone show at every
// frame time what every frame shows, give the same bytes on one core as on all of them, and
// hold a key frame every two seconds at most.
TEST(VideoExport, TheFramesThatChangeAloneShowWhatEveryFrameShows) {
  if (!std::filesystem::exists(kDemoFolder / "menu.sys")) GTEST_SKIP() << "the demo is not built";
  ScratchFolder show;
  std::filesystem::copy(kDemoFolder, show.Path(), std::filesystem::copy_options::recursive);
  const std::vector<std::string> run = {"--headless",  "--until", "20",           "--keys", "0.5:1,0.6:enter,25:y",
                                        "--video-crf", "0",       "--video-size", "640x400"};
  const auto exportTo = [&](const std::string& file, std::vector<std::string> options, int cores) {
    RunRequest request(run, show.Path());
    request.args.insert(request.args.end(), {"--video", file});
    request.args.insert(request.args.end(), options.begin(), options.end());
    request.args.push_back("menu.sys");
    request.cores = cores;
    request.timeoutSeconds = 240;
    const RunResult result = RunSirvane(request);
    EXPECT_EQ(result.status, 0) << file << ": " << result.err;
    return DecodeVideo(show.Path() / file);
  };
  const DecodedVideo changed = exportTo("changed.mp4", {}, 0);
  const DecodedVideo every = exportTo("every.mp4", {"--video-cfr"}, 0);
  exportTo("one_core.mp4", {}, 1);
  ASSERT_EQ(changed.error, "");
  ASSERT_EQ(every.error, "");
  EXPECT_EQ(static_cast<int64_t>(every.frameHashes.size()), FramesFor(20, 60));
  EXPECT_TRUE(changed.frameHashes == every.frameHashes) << "the same picture at every frame time";
  EXPECT_LT(changed.encodedSeconds.size() * 4, every.encodedSeconds.size()) << "most frames repeat the one before";
  ExpectKeysAtMostTwoSecondsApart(changed, 20, "changed.mp4");
  EXPECT_EQ(show.Read("changed.mp4"), show.Read("one_core.mp4")) << "the same bytes on one core";
}

// A run of the demo's first part gives the pictures, the sound and the video.
struct DemoRun {
  ScratchFolder show;
  RunResult run;
  DecodedVideo video;
};

// The run writes the WAV, the screenshots and the video together, so they show the same moments.
// ExpectFramesMatchScreenshots later pairs kept frames and shot times by position, so shotTimes
// must be ascending and without duplicates.
std::unique_ptr<DemoRun> RunDemo(const std::string& until, const std::vector<int>& shotTimes, const std::string& file,
                                 const std::vector<std::string>& videoOptions) {
  auto demo = std::make_unique<DemoRun>();
  std::filesystem::copy(kDemoFolder, demo->show.Path(), std::filesystem::copy_options::recursive);
  std::vector<std::string> args{"--headless", "--until", until, "--keys", "0.5:1,0.6:enter,25:y", "--wav", "show.wav"};
  args.insert(args.end(), {"--video", file});
  args.insert(args.end(), videoOptions.begin(), videoOptions.end());
  std::set<int64_t> keep;
  for (int t : shotTimes) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(t) + ":at" + std::to_string(t) + ".png");
    // The frame number assumes 60 frames a second (8 seconds is frame 480), so videoOptions must
    // not change the rate.
    keep.insert(t * 60);
  }
  args.push_back("menu.sys");
  demo->run = RunSirvane(args, demo->show.Path(), "", 240);
  demo->video = DecodeVideo(demo->show.Path() / file, keep);
  return demo;
}

void ExpectFramesMatchScreenshots(const DemoRun& demo, const std::vector<int>& shotTimes, PsnrOf measure) {
  ASSERT_EQ(demo.run.status, 0) << demo.run.err;
  // This also covers a video that ended early or failed to decode, before the loop indexes the
  // kept frames.
  ASSERT_EQ(demo.video.keptFrames.size(), shotTimes.size()) << demo.video.error;
  for (size_t i = 0; i < shotTimes.size(); ++i) {
    const Screenshot shot = ReadScreenshot(demo.show.Path() / ("at" + std::to_string(shotTimes[i]) + ".png"));
    ASSERT_GT(shot.width, 0);
    // On an 8-bit scale 40 dB is a root mean square error of about 2.5 levels out of 255.
    EXPECT_GE(PsnrAgainstScaled(demo.video.keptFrames[i], shot, measure), 40.0) << "at " << shotTimes[i] << " s";
  }
}

// The demo is run once for the whole suite and its results are kept in demo_, because the run is
// long. The tests read from it and must leave it unchanged for one another.
class DemoVideo : public ::testing::Test {
 protected:
  static inline const std::vector<int> kShotTimes = {3, 8, 14, 22, 30, 38};
  // The same end time is passed as the text "40" in SetUpTestSuite. All shot times must lie before
  // it.
  static constexpr double kUntil = 40;

  static void SetUpTestSuite() {
    if (std::filesystem::exists(kDemoFolder / "menu.sys")) demo_ = RunDemo("40", kShotTimes, "show.mp4", {});
  }
  static void TearDownTestSuite() { demo_.reset(); }
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the lines below do not touch the null pointer, and the
    // test body is not run.
    if (!demo_) GTEST_SKIP() << "the demo is not built";
    ASSERT_EQ(demo_->run.status, 0) << demo_->run.err;
    ASSERT_EQ(demo_->video.error, "");
  }

  static inline std::unique_ptr<DemoRun> demo_;
};

// The default H.264 halves the colour planes, so thin coloured lines lose some colour at
// their edges; the luma stays exact. The lossless master keeps every colour.
TEST_F(DemoVideo, FramesShowWhatTheScreenshotsShowAtTheSameTimes) {
  EXPECT_EQ(static_cast<int64_t>(demo_->video.frameHashes.size()), FramesFor(kUntil, 60));
  ExpectFramesMatchScreenshots(*demo_, kShotTimes, PsnrOf::Luma);
  const std::vector<int> masterTimes = {3, 8, 14};
  const auto master = RunDemo("15", masterTimes, "master.mkv", {"--video-crf", "0"});
  ExpectFramesMatchScreenshots(*master, masterTimes, PsnrOf::Rgb);
}

TEST_F(DemoVideo, SoundMatchesTheWavInLevelEnvelopeAndTime) {
  const Wav wav = ReadWav(demo_->show.Path() / "show.wav");
  ASSERT_GT(wav.rateHz, 0);
  EXPECT_NEAR(demo_->video.SoundSeconds(), wav.Seconds(), 1024.0 / 48000);
  constexpr double kWindow = 0.005;
  // The windows are cut by time and not by sample count, so the two curves line up even if the WAV
  // and the video have different sample rates.
  const auto expected = Envelope(wav.samples, wav.rateHz, kWindow);
  const auto got = Envelope(demo_->video.sound, demo_->video.soundRateHz, kWindow);
  double expectedPower = 0, gotPower = 0;
  for (double e : expected) expectedPower += e * e;
  for (double g : got) gotPower += g * g;
  ASSERT_GT(expectedPower, 0) << "the demo's song plays within the run";
  // The sums of squared levels are powers, hence the factor 10. Half a decibel allows about 12
  // percent more or less power.
  EXPECT_NEAR(10 * std::log10(gotPower / expectedPower), 0.0, 0.5) << "level in dB";
  int bestLag = 0;
  // The search covers 100 ms each way, much more than the limit below allows, so a real shift is
  // found and measured.
  for (int lag = -20; lag <= 20; ++lag) {
    if (Correlation(expected, got, lag) > Correlation(expected, got, bestLag)) bestLag = lag;
  }
  EXPECT_GT(Correlation(expected, got, bestLag), 0.98) << "envelope";
  // With 5 ms windows a lag of 4 (20 ms) passes and a lag of 5 (25 ms) does not.
  EXPECT_LE(std::abs(bestLag) * kWindow, 1024.0 / 48000) << "the sound keeps time with the show";
}

TEST(VideoExport, APaletteChangeShowsFromTheFirstFrameAfterIt) {
  ScratchFolder show;
  // 'A' and 'B' are printed right before and after the colour change, so their transcript times
  // enclose it.
  show.Write("flash.qap", "delay 0.5\nprint 'A'\nset background 'blue'\nprint 'B'\nframe 'loop'\ngoto 'loop'\n\n");
  const RunResult run =
      RunSirvane({"--headless", "--until", "1.5", "--transcript", "t.txt", "--video", "f.mp4", "flash"}, show.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream transcript(show.Read("t.txt"));
  double before = -1, after = -1;
  for (std::string line; std::getline(transcript, line);) {
    // std::stod stops at the first tab, so it reads the time from the start of the line.
    if (line.find("\tA") != std::string::npos) before = std::stod(line);
    if (line.find("\tB") != std::string::npos) after = std::stod(line);
  }
  ASSERT_GT(before, 0);
  // With 'A' at 0.494 seconds, 29.64 frames have passed: frame 30 is the first at or after it and
  // frame 29 the last before.
  const int64_t lastOld = FrameFrom(before, 60) - 1;  // the last frame before the change
  const int64_t firstNew = FrameFrom(after, 60);      // the first frame after it
  // If a frame fell between the two marks, nothing would say which colour it should have, so the
  // test needs the two frames to be neighbours.
  ASSERT_EQ(firstNew, lastOld + 1) << "the change falls between two frames";
  const DecodedVideo video = DecodeVideo(show.Path() / "f.mp4", {lastOld, firstNew});
  ASSERT_EQ(video.keptFrames.size(), 2u) << video.error;
  const auto old = video.keptFrames[0].At(1300, 900);
  const auto now = video.keptFrames[1].At(1300, 900);
  // The default coding is lossy, so the colours are held to limits and not to exact values. Index
  // 2 is the blue part.
  EXPECT_LT(old[2], 20) << "black before";
  EXPECT_GT(now[2], 150) << "blue after";
  EXPECT_LT(now[0], 20);
}

TEST(VideoExport, SameInputsGiveTheSameDecodedFramesAndSound) {
  const std::vector<std::string> args = {"--headless", "--until", "3", "--video", "v.mp4", "show"};
  const std::string script =
      "box 'red' 10,10,40,20,1\ndelay 1\nbox 'blue' 50,50,90,90,1\nframe 'loop'\ngoto 'loop'\n\n";
  ScratchFolder first, second;
  first.Write("show.qap", script);
  second.Write("show.qap", script);
  ASSERT_EQ(RunSirvane(args, first.Path()).status, 0);
  ASSERT_EQ(RunSirvane(args, second.Path()).status, 0);
  const DecodedVideo a = DecodeVideo(first.Path() / "v.mp4");
  const DecodedVideo b = DecodeVideo(second.Path() / "v.mp4");
  ASSERT_EQ(a.error, "");
  // The decoded contents are compared and not the bytes of the files.
  EXPECT_EQ(a.frameHashes, b.frameHashes);
  EXPECT_EQ(a.sound, b.sound);
  // Without this, two videos with no frames or with one still picture would pass as equal.
  EXPECT_GT(std::set<uint64_t>(a.frameHashes.begin(), a.frameHashes.end()).size(), 1u) << "the picture changes";
}

// Ctrl+C and SIGTERM end the run through the shutdown: the file is complete and lasts as
// long as the show time reached (the WAV of the same run).
void ExpectFinishedAfter(int signal) {
  ScratchFolder show;
  show.Write("loop.qap", kLoop);
  // There is no --until and the script loops for ever, so only the signal can end this run.
  const RunResult run =
      RunSirvane({"--headless", "--wav", "s.wav", "--video", "v.mp4", "--video-size", "320x240", "loop"}, show.Path(),
                 "", 60, 1500, signal);
  // This is the shell's convention for a run ended by a signal: 130 for SIGINT and 143 for
  // SIGTERM.
  EXPECT_EQ(run.status, 128 + signal) << run.err;
  const DecodedVideo video = DecodeVideo(show.Path() / "v.mp4");
  ASSERT_EQ(video.error, "");
  // The moment the signal arrives is not exact, so the WAV gives the length to expect. An
  // unreadable WAV gives 0 and fails the next check.
  const double shown = ReadWav(show.Path() / "s.wav").Seconds();
  EXPECT_GT(shown, 0.5);
  // The end rounds to the nearest frame, so the video may differ by half a frame, about 8 ms.
  EXPECT_NEAR(video.VideoSeconds(), shown, 0.5 / 60);
  EXPECT_NEAR(video.SoundSeconds(), shown, 1024.0 / 48000);
}

TEST(VideoExport, TheFileIsFinishedAfterCtrlC) { ExpectFinishedAfter(SIGINT); }
TEST(VideoExport, TheFileIsFinishedAfterSigterm) { ExpectFinishedAfter(SIGTERM); }

TEST(VideoExport, AFileThatCannotBeCreatedStopsTheRunBeforeItStarts) {
  ScratchFolder show;
  show.Write("loop.qap", kLoop);
  std::filesystem::create_directory(show.Path() / "taken.mp4");
  // The first name lies in a folder that does not exist, which must not be created, and the second
  // is taken by a folder, which must survive.
  for (const char* file : {"missing/v.mp4", "taken.mp4"}) {
    const RunResult run =
        RunSirvane({"--headless", "--until", "1", "--transcript", "t.txt", "--video", file, "loop"}, show.Path());
    EXPECT_EQ(run.status, 4) << file;
    EXPECT_EQ(run.err.rfind(std::string("sirvane: cannot create the video file ") + file + " (", 0), 0u) << run.err;
    EXPECT_EQ(show.Read("t.txt"), "") << "the show did not start";
  }
  EXPECT_FALSE(show.Exists("missing"));
  EXPECT_TRUE(std::filesystem::is_directory(show.Path() / "taken.mp4"));
}

// A disk that fills: the file size limit makes every write past it fail as a full disk would.
TEST(VideoExport, AWriteThatFailsIsReportedAndThePartialFileRemovedWhileTheRunGoesOn) {
  if (!std::filesystem::exists(kDemoFolder / "menu.sys")) GTEST_SKIP() << "the demo is not built";
  ScratchFolder show;
  std::filesystem::copy(kDemoFolder, show.Path(), std::filesystem::copy_options::recursive);
  const auto before = std::distance(std::filesystem::directory_iterator(show.Path()), {});
  RunRequest request({"--headless", "--until", "30", "--keys", "0.5:1,0.6:enter,25:y", "--video", "v.mp4",
                      "--transcript", "t.txt", "menu.sys"},
                     show.Path());
  request.fileSizeLimit = 64 * 1024;
  const RunResult run = RunSirvane(request);
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("sirvane: cannot write the video file v.mp4 ("), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the partial file is removed; the run goes on without it"), std::string::npos) << run.err;
  const std::string transcript = show.Read("t.txt");
  const size_t lastLine = transcript.rfind('\n', transcript.size() - 2) + 1;
  EXPECT_GT(std::stod(transcript.substr(lastLine)), 25.0) << "the show went on to its end: " << transcript;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(show.Path()), {}), before + 1) << "only the transcript";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Memory running out, from loading the video module to encoding during the run, at address
// space limits from too small to load it to enough: never a crash, a message naming the
// video or the memory, status 3 (4 when the encoder library reports only its own failure to
// start), the tap log of a run that started, and no partial file left.
TEST(VideoExport, MemoryRunningOutEndsWithAMessageAndTheShutdown) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than any limit";
  std::set<int> statuses;
  for (const long long mib : {32, 64, 128, 192, 224, 256, 288, 320, 352, 384, 416, 448, 512, 768}) {
    ScratchFolder show;
    show.Write("tap.qap", "checktimer\nprint 'started'\nbox 'red' 10,10,100,100,1\nframe 'loop'\ngoto 'loop'\n\n");
    RunRequest request({"--headless", "--until", "2", "--transcript", "t.txt", "--video", "v.mp4", "tap"}, show.Path());
    request.addressSpaceLimit = mib << 20;
    const RunResult run = RunSirvane(request);
    const std::string what = std::to_string(mib) + " MiB: status " + std::to_string(run.status) + ": " + run.err;
    ASSERT_FALSE(run.signalled) << what;
    statuses.insert(run.status);
    if (run.status == 0) {
      EXPECT_TRUE(show.Exists("v.mp4")) << what;
    } else {
      EXPECT_TRUE(run.status == 3 || run.status == 4) << what;
      bool named = run.err.find("sirvane: out of memory") != std::string::npos;
      for (const char* verb : {"create", "write", "complete"}) {
        named |= run.err.find(std::string("sirvane: cannot ") + verb + " the video file v.mp4 (") != std::string::npos;
      }
      EXPECT_TRUE(named) << what;
      EXPECT_FALSE(show.Exists("v.mp4")) << what;
    }
    const bool started = show.Exists("t.txt") && show.Read("t.txt").find("started") != std::string::npos;
    EXPECT_EQ(show.Exists("Time.dat"), started) << what << ": the tap log of a run that started";
    for (const auto& entry : std::filesystem::directory_iterator(show.Path())) {
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << what << entry.path();
    }
  }
  EXPECT_TRUE(statuses.count(3)) << "memory ran out at some limit";
  EXPECT_TRUE(statuses.count(0)) << "the video was written at some limit";
}

}  // namespace
}  // namespace sirvane::testing
