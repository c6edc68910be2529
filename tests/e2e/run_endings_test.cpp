// How a run ends and what it leaves: signals through the normal shutdown, files a killed run
// still leaves valid, outputs that fail while the run goes on, output paths refused before it,
// and the tap log replaced whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "decoded_video.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// Prints a line every 0.2 s with the tap log armed, until it is ended from outside.
constexpr const char* kLoopShow =
    "checktimer\nframe 'loop'\nprint1 8,40 'tick' 'white' 'blue' 0,14\ndelay 0.2\ngoto 'loop'\n\n";
constexpr int kWavFrameBytes = 4;  // 16-bit stereo
constexpr int kWavRate = 49716;

// What a WAV file's header says about it.
struct WavHeader {
  bool valid = false;       // RIFF (or RF64) WAVE with a data chunk
  uint64_t riffBytes = 0;   // the size the RIFF header gives the whole file
  uint64_t dataOffset = 0;  // where the samples start
  uint64_t dataBytes = 0;   // the size the data chunk claims
};

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

WavHeader ReadWavHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(4096, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  WavHeader header;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return header;
  header.riffBytes = uint64_t{Le32(bytes, 4)} + 8;
  for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + ((Le32(bytes, at + 4) + 1) & ~1u)) {
    if (bytes.compare(at, 4, "data") == 0) {
      header.valid = true;
      header.dataOffset = at + 8;
      header.dataBytes = Le32(bytes, at + 4);
      break;
    }
  }
  return header;
}

// The header covers the whole file, and the file holds at least `seconds` of sound.
void ExpectWholeWav(const std::filesystem::path& file, double seconds, const std::string& what) {
  ASSERT_TRUE(std::filesystem::exists(file)) << what;
  const uint64_t size = std::filesystem::file_size(file);
  const WavHeader header = ReadWavHeader(file);
  ASSERT_TRUE(header.valid) << what;
  EXPECT_EQ(header.riffBytes, size) << what;
  EXPECT_EQ(header.dataOffset + header.dataBytes, size) << what;
  EXPECT_GE(static_cast<double>(header.dataBytes) / (kWavFrameBytes * kWavRate), seconds) << what;
}

bool EndsWithLineEnd(const std::string& text) { return !text.empty() && text.back() == '\n'; }

TEST(RunEndings, EachSignalEndsThroughTheShutdownWithItsStatus) {
  const struct {
    int signal;
    int status;
    const char* message;
  } cases[] = {
      {SIGINT, 130, "sirvane: interrupted"},
      {SIGTERM, 143, "sirvane: terminated"},
      {SIGHUP, 129, "sirvane: hung up"},
  };
  for (const auto& c : cases) {
    const std::string what = strsignal(c.signal);
    ScratchFolder show;
    show.Write("loop.qap", kLoopShow);
    RunRequest request({"--headless", "--wav", "s.wav", "--transcript", "t.txt", "--screenshot", "end:end.png", "loop"},
                       show.Path());
    request.signals = {{c.signal, 700}};
    const RunResult run = RunSirvane(request);
    EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << what << "\n" << run.err;
    ExpectWholeWav(show.Path() / "s.wav", 1.0, what);
    EXPECT_TRUE(show.Exists("Time.dat")) << what << ": the armed tap log is written at shutdown";
    EXPECT_TRUE(show.Exists("end.png")) << what;
    const std::string transcript = show.Read("t.txt");
    EXPECT_NE(transcript.find("\tprint1\ttick\n"), std::string::npos) << what;
    EXPECT_TRUE(EndsWithLineEnd(transcript)) << what << ": no line is cut";
  }
}

TEST(RunEndings, AKilledRunLeavesAWavThatPlaysAndWholeLogLines) {
  ScratchFolder show;
  show.Write("loop.qap", kLoopShow);
  RunRequest request({"--headless", "--wav", "s.wav", "--transcript", "t.txt", "--fm-log", "f.txt", "loop"},
                     show.Path());
  request.signals = {{SIGKILL, 2000}};
  const RunResult run = RunSirvane(request);
  ASSERT_EQ(run.status, 128 + SIGKILL);
  // The header lags the samples by at most its update interval: it covers less than the file.
  const uint64_t size = std::filesystem::file_size(show.Path() / "s.wav");
  const WavHeader header = ReadWavHeader(show.Path() / "s.wav");
  ASSERT_TRUE(header.valid);
  EXPECT_LE(header.dataOffset + header.dataBytes, size);
  EXPECT_GE(static_cast<double>(header.dataBytes) / (kWavFrameBytes * kWavRate), 1.0);
  SF_INFO info{};
  SNDFILE* wav = sf_open((show.Path() / "s.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(wav, nullptr) << sf_strerror(nullptr);
  EXPECT_GE(info.frames, kWavRate) << "it plays at least its first second";
  sf_close(wav);
  const std::string transcript = show.Read("t.txt");
  EXPECT_NE(transcript.find("\tprint1\ttick\n"), std::string::npos);
  EXPECT_TRUE(EndsWithLineEnd(transcript));
}

TEST(RunEndings, ASignalIsAnsweredAtOnceDuringSlowLines) {
  // Deeply nested groups and a spray of no width: lines that cost much host time.
  const std::string nested = std::string(300, '(') + "1" + std::string(300, ')');
  ScratchFolder show;
  show.Write("slow.qap", "frame 'loop'\nA% " + nested + "\nspray 'balls' 'red' 20,60,0,40,25,1\ngoto 'loop'\n\n");
  for (int signal : {SIGINT, SIGTERM}) {
    RunRequest request({"--headless", "slow"}, show.Path());
    request.signals = {{signal, 500}};
    const TimedRunResult run = RunSirvane(request);
    EXPECT_EQ(run.status, 128 + signal) << run.err;
    // Well within a second even on a loaded machine; it took tens of seconds when the host
    // looked for signals by a count of calls.
    EXPECT_LT(run.secondsAfterLastSignal, 1.0) << strsignal(signal);
  }
}

TEST(RunEndings, OutputsThatCannotBeWrittenAreReportedAndEndWithStatusFour) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const struct {
    const char* option;
    const char* value;
    const char* named;  // in the message
  } cases[] = {
      {"--transcript", "/dev/full", "transcript /dev/full"},
      {"--fm-log", "/dev/full", "FM log /dev/full"},
      {"--wav", "/dev/full", "WAV file /dev/full"},
      {"--screenshot", "end:/dev/full", "screenshot /dev/full"},
      {"--wav", "missing/s.wav", "WAV file missing/s.wav"},
      {"--lyrics", "full.lrc", "lyrics full.lrc"},  // a link to /dev/full: the extension names the format
  };
  for (const auto& c : cases) {
    ScratchFolder show;
    show.Write("play.qap", "checktimer\nplaymusic 'none'\nprint1 8,40 'tick' 'white' 'blue' 0,14\ndelay 1\n\n");
    std::filesystem::create_symlink("/dev/full", show.Path() / "full.lrc");
    const RunResult run = RunSirvane({"--headless", c.option, c.value, "play"}, show.Path());
    EXPECT_EQ(run.status, 4) << c.option << "\n" << run.err;
    EXPECT_NE(run.err.find(std::string("sirvane: cannot ")), std::string::npos) << c.option << "\n" << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.option << "\n" << run.err;
    EXPECT_TRUE(show.Exists("Time.dat")) << c.option << ": the run went on to its shutdown";
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << c.option << ": a device is never removed";
  }
}

TEST(RunEndings, OnAFullDiskEachOutputIsCompleteOrReported) {
  // A file size limit stands in for a tiny filesystem: every file may grow to 64 KiB only.
  constexpr long long kLimit = 64 * 1024;
  ScratchFolder show;
  show.Write("loop.qap", kLoopShow);
  RunRequest request({"--headless", "--until", "3", "--wav", "s.wav", "--video", "v.mp4", "--video-size", "320x240",
                      "--transcript", "t.txt", "--fm-log", "f.txt", "loop"},
                     show.Path());
  request.fileSizeLimit = kLimit;
  const RunResult run = RunSirvane(request);
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("sirvane: cannot write the WAV file s.wav (File too large); it keeps the first 0."),
            std::string::npos)
      << run.err;
  // The WAV is cut, under a header that says what it holds.
  const uint64_t size = std::filesystem::file_size(show.Path() / "s.wav");
  EXPECT_LE(size, static_cast<uint64_t>(kLimit));
  const WavHeader header = ReadWavHeader(show.Path() / "s.wav");
  ASSERT_TRUE(header.valid);
  EXPECT_EQ(header.riffBytes, size);
  EXPECT_EQ(header.dataOffset + header.dataBytes, size);
  // The video is whole, or it is reported and gone, partial file and all.
  if (run.err.find("sirvane: cannot write the video file v.mp4 (") == std::string::npos) {
    EXPECT_NEAR(DecodeVideo(show.Path() / "v.mp4").VideoSeconds(), 3.0, 0.05);
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(show.Path())) {
      EXPECT_EQ(entry.path().filename().string().find("v.mp4"), std::string::npos) << entry.path();
    }
  }
  // The logs are small enough here: whole, and not reported.
  EXPECT_EQ(run.err.find("transcript"), std::string::npos) << run.err;
  EXPECT_TRUE(EndsWithLineEnd(show.Read("t.txt")));
  EXPECT_TRUE(show.Exists("Time.dat"));
}

TEST(RunEndings, ALogCutByAFullDiskKeepsItsWholeLines) {
  constexpr long long kLimit = 4096;
  ScratchFolder show;
  show.Write("loop.qap", "frame 'loop'\nprint1 8,40 'a line of some length' 'white' 'blue' 0,14\ngoto 'loop'\n\n");
  RunRequest request({"--headless", "--until", "5", "--transcript", "t.txt", "loop"}, show.Path());
  request.fileSizeLimit = kLimit;
  const RunResult run = RunSirvane(request);
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("sirvane: cannot write the transcript t.txt (File too large); it keeps the lines before"),
            std::string::npos)
      << run.err;
  const std::string transcript = show.Read("t.txt");
  EXPECT_GT(transcript.size(), kLimit / 2);
  EXPECT_TRUE(EndsWithLineEnd(transcript));
}

// Nothing may grow past 0 bytes: every output fails at its first byte. A new file is removed,
// an old one left as it was.
TEST(RunEndings, OnAFullDiskNoOutputLeavesAnEmptyFileOrEmptiesAnOldOne) {
  constexpr const char* kOldLyrics = "1\n00:00:00,000 --> 00:00:01,000\nold words\n\n";
  ScratchFolder show;
  show.Write("show.qap", "print1 8,40 'words' 'white' 'blue' 0,14\ndelay 0.2\n\n");
  show.Write("old.srt", kOldLyrics);
  for (const char* lyrics : {"old.srt", "new.lrc"}) {
    RunRequest request({"--headless", "--wav", "s.wav", "--transcript", "t.txt", "--lyrics", lyrics, "show"},
                       show.Path());
    request.fileSizeLimit = 0;
    const RunResult run = RunSirvane(request);
    EXPECT_EQ(run.status, 4);  // its messages cannot be kept either: standard error is a file here
    EXPECT_FALSE(show.Exists("s.wav"));
    EXPECT_FALSE(show.Exists("t.txt"));
  }
  EXPECT_EQ(show.Read("old.srt"), kOldLyrics);
  EXPECT_FALSE(show.Exists("new.lrc"));
  for (const auto& entry : std::filesystem::directory_iterator(show.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST(RunEndings, ClashingOutputPathsAreRefusedBeforeTheRun) {
  const std::vector<std::vector<std::string>> cases = {
      {"--wav", "x", "--transcript", "x"},
      {"--transcript", "x", "--fm-log", "./sub/../x"},
      {"--transcript", "-", "--fm-log", "-"},
      {"--wav", "-"},
      {"--transcript", "show.qap"},
      {"--fm-log", "Time.dat"},
      {"--wav", "tune.cmf"},
  };
  for (const auto& outputs : cases) {
    ScratchFolder show;
    show.Write("show.qap", "print 'ran'\n\n");
    show.Write("tune.cmf", "song");
    std::filesystem::create_directory(show.Path() / "sub");
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), outputs.begin(), outputs.end());
    args.push_back("show");
    const RunResult run = RunSirvane(args, show.Path());
    const std::string what = outputs[0] + " " + outputs[1];
    EXPECT_EQ(run.status, 2) << what << "\n" << run.err;
    EXPECT_EQ(run.err.rfind("sirvane: ", 0), 0u) << what << "\n" << run.err;
    EXPECT_EQ(run.out.find("ran"), std::string::npos) << what << ": the run must not start";
    EXPECT_EQ(show.Read("tune.cmf"), "song") << what;
  }
}

TEST(RunEndings, ADashSendsALogToStandardOutput) {
  ScratchFolder show;
  show.Write("show.qap", "print 'shown'\nprint1 8,40 'drawn' 'white' 'blue' 0,14\n\n");
  const RunResult run = RunSirvane({"--headless", "--transcript", "-", "show"}, show.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\tprint1\tdrawn\n"), std::string::npos) << run.out;
  EXPECT_LT(run.out.find("shown"), run.out.find("\tprint1\tdrawn")) << "in the order they came";
  EXPECT_FALSE(show.Exists("-"));
}

TEST(RunEndings, TimeDatIsReplacedWholeAndALinkIsNeverFollowed) {
  ScratchFolder show;
  show.Write("taps.qap", "checktimer\ndelay 0.5\n\n");
  show.Write("private.txt", "keep me");
  std::filesystem::create_symlink(show.Path() / "private.txt", show.Path() / "Time.dat");
  const RunResult run = RunSirvane({"--headless", "--keys", "0.1:space", "taps"}, show.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(show.Read("private.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(show.Path() / "Time.dat"));
  EXPECT_EQ(show.Read("Time.dat").rfind("time 0    ", 0), 0u) << show.Read("Time.dat");
}

TEST(RunEndings, ATimeDatThatCannotBeWrittenKeepsTheOldOne) {
  ScratchFolder show;
  std::string taps;
  for (int i = 0; i < 400; ++i) taps += std::to_string(0.05 + i * 0.02) + ":space,";
  taps.pop_back();
  show.Write("taps.qap", "checktimer\nframe 'loop'\ndelay 0.01\ngoto 'loop'\n\n");
  show.Write("Time.dat", "time 0    57 \r\n");
  RunRequest request({"--headless", "--until", "9", "--keys", taps, "taps"}, show.Path());
  request.fileSizeLimit = 1024;  // below the new log's size
  const RunResult run = RunSirvane(request);
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("sirvane: cannot create the tap log "), std::string::npos) << run.err;
  EXPECT_EQ(show.Read("Time.dat"), "time 0    57 \r\n");
  for (const auto& entry : std::filesystem::directory_iterator(show.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace sirvane::testing
