/*
 * Runs a Machine against a HeadlessHost in show time and checks the files, logs and key presses
 * that come out. A test fills HeadlessOptions, hands them to the host and the host to the machine;
 * spending time or idling on the machine then lets the host take screenshots, deliver keys and, at
 * the bound, throw RunEnded. Finish comes after that and completes the captures, so files and
 * messages are read only once it has returned. Streams given as sinks are passed by pointer and
 * have to outlive the host.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "host/command_line.h"
#include "host/headless_host.h"
#include "host/key_words.h"
#include "platform/machine.h"
#include "platform/run_ended.h"
#include "support/scratch_folder.h"
#include "support/screenshot.h"

namespace sirvane {
namespace {

using testing::ReadScreenshot;
using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::Screenshot;

constexpr ShowTime Seconds(double s) { return FromSeconds(s); }

// The screenshot, or nothing when it is missing or not a PNG.
std::optional<Screenshot> ReadPng(const std::filesystem::path& path) {
  // A width of 0 is how ReadScreenshot reports a file it could not read.
  Screenshot shot = ReadScreenshot(path);
  if (shot.width == 0) return std::nullopt;
  return shot;
}

// A tone on channel 0 of the first chip: written through the ports as the show program does.
void PlayTone(Machine& machine) {
  const uint8_t writes[][2] = {{0x20, 0x01}, {0x40, 0x10}, {0x60, 0xF0}, {0x80, 0x77}, {0x23, 0x01},
                               {0x43, 0x00}, {0x63, 0xF0}, {0x83, 0x77}, {0xA0, 0x98}, {0xB0, 0x31}};
  for (const auto& w : writes) {
    // The register number has to go out first: 0x389 writes into the register last chosen at
    // 0x388.
    machine.Out(0x388, w[0]);
    machine.Out(0x389, w[1]);
  }
}

// Draws two pixels, plays a tone and runs until the host ends the run, as a show would.
struct Captured {
  std::string transcript;
  std::string fmLog;
  std::string messages;
  int endStatus = -1;
};

Captured DrawPlayAndEnd(const ScratchFolder& dir) {
  std::ostringstream transcript, fmLog, messages;
  HeadlessOptions options;
  options.until = Seconds(1);
  options.captures.screenshots = {{Seconds(0.5), dir / "half.png"}, {std::nullopt, dir / "end.png"}};
  options.captures.wav = dir / "sound.wav";
  options.captures.transcriptSink = &transcript;
  options.captures.fmLogSink = &fmLog;
  options.captures.messages = &messages;
  HeadlessHost host(std::move(options));
  Machine machine({}, &host);
  Captured run;
  try {
    machine.BiosSetVideoMode(19);
    machine.Video().segment[0] = 4;
    // Offset 321 is x 1, y 1 in the 320-wide picture: 1 * 320 + 1.
    machine.Video().segment[321] = 15;
    const Rgb6 red{63, 0, 0};
    machine.BiosLoadPalette(4, 1, &red);
    machine.RecordText("print", "Hello\tworld");
    PlayTone(machine);
    // Passes the 0.5 s mark while pixel 0 is still 4, so half.png shows red; the change after it
    // is seen in end.png only.
    machine.Spend(Seconds(0.6));
    machine.Video().segment[0] = 1;  // after the half-time screenshot
    // Idling moves time on until the host throws at 1 s; nothing else leaves the loop.
    for (;;) machine.Idle();
  } catch (const RunEnded& end) {
    run.endStatus = end.exitStatus;
  }
  machine.BiosSetVideoMode(3);  // shutdown: the "end" screenshot keeps the graphics frame
  host.Finish(machine);
  // Read after Finish, so that what it writes or reports is included.
  run.transcript = transcript.str();
  run.fmLog = fmLog.str();
  run.messages = messages.str();
  return run;
}

TEST(HeadlessRun, WritesScreenshotsSoundAndLogsOtherToolsRead) {
  ScratchFolder dir;
  const Captured run = DrawPlayAndEnd(dir);
  EXPECT_EQ(run.endStatus, 0);
  EXPECT_EQ(run.messages, "");
  EXPECT_EQ(run.transcript, "0.000000\tprint\tHello\\tworld\n");
  EXPECT_EQ(run.fmLog.substr(0, 17), "0.000001\t0\t20\t01\n");  // after the 1 us of the index write
  // One line for each of PlayTone's ten register writes.
  EXPECT_EQ(std::count(run.fmLog.begin(), run.fmLog.end(), '\n'), 10);

  const auto half = ReadPng(dir / "half.png");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width, 320);
  EXPECT_EQ(half->height, 200);
  EXPECT_EQ(half->At(0, 0), (std::array<uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(half->At(1, 1), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(half->At(2, 1), (std::array<uint8_t, 3>{0, 0, 0}));
  const auto end = ReadPng(dir / "end.png");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->width, 320);
  EXPECT_EQ(end->At(0, 0), (std::array<uint8_t, 3>{0, 0, 170}));  // default colour 1, 0x2A * 255 / 63

  SF_INFO info{};
  SNDFILE* wav = sf_open((dir / "sound.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(wav, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 49716);
  EXPECT_EQ(info.frames, 49716);  // the whole second, up to the end of the run
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * 2);
  sf_readf_short(wav, samples.data(), info.frames);
  sf_close(wav);
  // Silence or faint noise stays within 1000 of zero; one louder sample shows that the tone
  // reached the file.
  EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s > 1000 || s < -1000; }));
}

TEST(HeadlessRun, SameInputsGiveIdenticalBytes) {
  ScratchFolder first, second;
  const Captured a = DrawPlayAndEnd(first);
  const Captured b = DrawPlayAndEnd(second);
  EXPECT_EQ(a.fmLog, b.fmLog);
  for (const char* file : {"half.png", "end.png", "sound.wav"}) {
    // Without this, two empty results would count as identical.
    EXPECT_FALSE(ReadWholeFile(first / file).empty()) << file;
    EXPECT_EQ(ReadWholeFile(first / file), ReadWholeFile(second / file)) << file;
  }
}

TEST(HeadlessRun, UnwritableCapturesAreReportedAndTheRunGoesOn) {
  ScratchFolder dir;
  std::ostringstream messages;
  HeadlessOptions options;
  options.until = Seconds(0.2);
  // The folder "missing" is never made, so a.png cannot be written; late.png is due at 5 s, long
  // after the end at 0.2 s, and has to be reported as well.
  options.captures.screenshots = {{Seconds(0.1), dir / "missing" / "a.png"}, {Seconds(5), dir / "late.png"}};
  options.captures.wav = dir / "missing" / "s.wav";
  options.captures.transcript = dir / "missing" / "t.txt";
  options.captures.messages = &messages;
  HeadlessHost host(std::move(options));
  Machine machine({}, &host);
  EXPECT_THROW(machine.Spend(Seconds(1)), RunEnded);
  // Spending is cut at the bound: 1 s was asked for, 0.2 s passed.
  EXPECT_EQ(machine.Now(), Seconds(0.2));
  host.Finish(machine);
  const std::string text = messages.str();
  for (const char* file : {"a.png", "s.wav", "t.txt", "late.png"}) {
    EXPECT_NE(text.find(file), std::string::npos) << file << " in: " << text;
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("sirvane: ", 0), 0u) << line;
}

TEST(HeadlessRun, KeysArriveAtTheirTimes) {
  HeadlessOptions options;
  options.keys = {{Seconds(0.25), 0x1E61}, {Seconds(0.5), kKeyEnter}};
  options.until = Seconds(2);
  HeadlessHost host(std::move(options));
  Machine machine({}, &host);
  EXPECT_EQ(machine.ReadKey(), 0x1E61);
  EXPECT_GE(machine.Now(), Seconds(0.25));
  // ReadKey waits for the key and returns within 10 ms of its time.
  EXPECT_LT(machine.Now(), Seconds(0.26));
  EXPECT_FALSE(machine.KeyWaiting());
  EXPECT_EQ(machine.ReadKey(), kKeyEnter);
  EXPECT_GE(machine.Now(), Seconds(0.5));
}

TEST(HeadlessRun, KeysWaitWhileTheBufferIsFull) {
  HeadlessOptions options;
  std::string error;
  options.keys = *ParseKeySchedule("0:text=abcdefghijklmnopqrstuvwxyz", error);
  options.until = Seconds(5);
  HeadlessHost host(std::move(options));
  Machine machine({}, &host);
  machine.Spend(Seconds(1));  // all 26 due, 16 fit
  std::string typed;
  while (typed.size() < 26) typed += static_cast<char>(machine.ReadKey() & 0xFF);
  // The ten keys that found no room come in as reads free places, none lost and in order.
  EXPECT_EQ(typed, "abcdefghijklmnopqrstuvwxyz");
}

TEST(HeadlessRun, TheBoundEndsTheRunOnce) {
  // A bound asked for is a normal end with status 0 and no message; running into the default bound
  // ends with 124 and a message.
  const struct {
    std::optional<ShowTime> until;
    ShowTime bound;
    int status;
    bool message;
  } cases[] = {{Seconds(3), Seconds(3), 0, false}, {std::nullopt, kDefaultHeadlessBound, 124, true}};
  for (const auto& c : cases) {
    HeadlessOptions options;
    options.until = c.until;
    HeadlessHost host(std::move(options));
    Machine machine({}, &host);
    EXPECT_EQ(host.NextDeadline(), c.bound);
    // One unit before the bound nothing may be thrown; a throw here would fail the test, as it is
    // outside the try.
    host.Reached(machine, c.bound - 1);
    try {
      host.Reached(machine, c.bound);
      ADD_FAILURE() << "no end at the bound";
    } catch (const RunEnded& end) {
      EXPECT_EQ(end.exitStatus, c.status);
      EXPECT_EQ(end.message.rfind("sirvane: ", 0) == 0, c.message) << end.message;
    }
    EXPECT_NO_THROW(host.Reached(machine, c.bound + 1));  // the shutdown runs on
    EXPECT_EQ(host.NextDeadline(), kNever);
  }
}

TEST(HeadlessRun, ScriptGivenWithItsEndingKeepsItsName) {
  ScratchFolder dir;
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LocateShow looks for it.
  std::ofstream(dir / "Song.QAP") << "end\n";
  const ShowLocation show = LocateShow((dir / "Song.QAP").string());
  EXPECT_EQ(show.scriptName, "Song");
  EXPECT_EQ(LocateShow((dir / "Other.qap").string()).scriptName, "Other.qap");  // no such file: as given
}

}  // namespace
}  // namespace sirvane
