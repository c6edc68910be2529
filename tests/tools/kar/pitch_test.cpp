// A written C4 on GM programs of every family, converted and played: the chip's frequency (from
// the FM log) and the lowest strong partial of the sound (from the WAV) are the octave expected.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

#include "kar/gm_bank.h"
#include "kar/tool.h"
#include "support/fm_log.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

constexpr double kChipHz = 49716;

// A format 0 file: program `program`, then C4 at velocity 100 held for a second (96 pulses a
// quarter at 120 beats a minute).
std::string OneNote(int program) {
  const std::string track =
      std::string("\0\xC0", 2) + char(program) + std::string("\0\x90\x3C\x64\x81\x40\x80\x3C\0\0\xFF\x2F\0", 13);
  std::string file("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0", 21);
  return file + char(track.size()) + track;
}

// The time and frequency of the first melodic key-on of an FM log.
std::pair<double, double> FirstKeyOn(const std::filesystem::path& log) {
  std::map<int, int> last;
  for (const FmWrite& w : ReadFmLog(log)) {
    if (w.bank == 0 && w.reg >= 0xB0 && w.reg <= 0xB8 && (w.value & 0x20)) {
      const int fNumber = ((w.value & 3) << 8) | last[w.reg - 0x10];
      return {w.time, fNumber * kChipHz / std::exp2(20 - ((w.value >> 2) & 7))};
    }
    last[w.reg] = w.value;
  }
  return {-1, 0};
}

// The mono samples of a 16-bit stereo WAV file.
std::vector<double> ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t data = bytes.find("data");
  std::vector<double> mono;
  for (size_t i = data + 8; i + 4 <= bytes.size(); i += 4) {
    const auto sample = [&](size_t at) {
      return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
    };
    mono.push_back((sample(i) + sample(i + 2)) / 65536.0);
  }
  return mono;
}

double Magnitude(const std::vector<double>& samples, size_t from, size_t count, double hz) {
  double re = 0, im = 0;
  for (size_t i = 0; i < count; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / count);
    const double phase = 2 * std::numbers::pi * hz * i / kChipHz;
    re += samples[from + i] * hann * std::cos(phase);
    im += samples[from + i] * hann * std::sin(phase);
  }
  return std::hypot(re, im);
}

// The MIDI note of the lowest semitone from C1 to C8 whose level is within 15 dB of the
// loudest and above both its neighbours, half a second from 50 ms after `start`.
int LowestStrongPartial(const std::vector<double>& samples, double start) {
  const size_t from = static_cast<size_t>((start + 0.05) * kChipHz), count = static_cast<size_t>(0.5 * kChipHz);
  if (from + count > samples.size()) return -1;
  std::vector<double> level;
  for (int note = 23; note <= 109; ++note) {
    level.push_back(Magnitude(samples, from, count, 440 * std::exp2((note - 69) / 12.0)));
  }
  const double loudest = *std::max_element(level.begin(), level.end());
  for (size_t i = 1; i + 1 < level.size(); ++i) {
    if (level[i] >= loudest * std::pow(10, -15 / 20.0) && level[i] >= level[i - 1] && level[i] >= level[i + 1]) {
      return 23 + static_cast<int>(i);
    }
  }
  return -1;
}

int Octave(int midiNote) { return midiNote / 12 - 1; }
int NoteOf(double hz) { return static_cast<int>(std::lround(69 + 12 * std::log2(hz / 440))); }

struct Row {
  int program;
  int chipOctave;     // of the chip's frequency for a written C4
  int partialOctave;  // of the lowest strong partial
};

TEST(KarPitch, AWrittenC4SoundsAsC4) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  // The piano's operators halve the frequency and the bank places it an octave up. The music
  // box's multiples (10 and 4) have no quarter, the clean guitar's carrier sounds an octave up
  // (its waveform is the sine's absolute value), the English horn and the square lead sound
  // their carrier's third harmonic: each gets the nearest multiples that sound the note, so
  // the chip stays on the note too.
  const std::vector<Row> rows = {
      {0, 4, 4},  {4, 4, 4},   {6, 4, 4},   {16, 4, 4}, {19, 4, 4}, {24, 4, 4}, {29, 4, 4}, {33, 4, 4}, {40, 4, 4},
      {48, 4, 4}, {52, 4, 4},  {56, 4, 4},  {57, 4, 4}, {65, 4, 4}, {68, 4, 4}, {71, 4, 4}, {73, 4, 4}, {82, 4, 4},
      {88, 4, 4}, {104, 4, 4}, {114, 4, 4}, {10, 4, 4}, {27, 4, 4}, {69, 4, 4}, {80, 4, 4},
  };
  for (const Row& row : rows) {
    ToolFolder folder;
    folder.Write("c4.mid", OneNote(row.program));
    ASSERT_EQ(folder.Run(tools::RunKarTool, "c4.mid", "show").status, 0);
    const RunResult run =
        RunSirvane({"--headless", "--quiet", "--fm-log", "fm.txt", "--wav", "out.wav", "show/main"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto [start, hz] = FirstKeyOn(folder.Path() / "fm.txt");
    ASSERT_GE(start, 0) << row.program;
    EXPECT_EQ(NoteOf(hz), 60 + 12 * (row.chipOctave - 4)) << "program " << row.program << ": chip at " << hz << " Hz";
    const int partial = LowestStrongPartial(ReadWav(folder.Path() / "out.wav"), start);
    EXPECT_EQ(partial % 12, 0) << "program " << row.program << ": partial at note " << partial;
    EXPECT_EQ(Octave(partial), row.partialOctave) << "program " << row.program;
  }
}

}  // namespace
}  // namespace sirvane::testing
