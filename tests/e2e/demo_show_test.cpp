// The bundled demo show (build/demo), played headless from its menu with the keys a viewer
// would press: the words of the song on their time points, the pictures on screen, the sound,
// the ways out of the show, and the tapping part that writes Time.dat.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo_hint.h"
#include "support/screenshot.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

const std::filesystem::path kDemoFolder = std::filesystem::path(SIRVANE_BINARY_DIR) / "demo";
constexpr double kTimerPerSecond = 18.2;  // "waittimer" units a second for the demo's song

struct TranscriptLine {
  double seconds;
  std::string word, text;
};

std::vector<TranscriptLine> ReadTranscript(const std::string& text) {
  std::vector<TranscriptLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab1 = line.find('\t');
    const size_t tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
    lines.push_back({std::stod(line.substr(0, tab1)), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
  }
  return lines;
}

// Time of the first line drawn by `word` with `text`; -1 when there is none.
double FirstDrawn(const std::vector<TranscriptLine>& lines, const std::string& word, const std::string& text) {
  for (const TranscriptLine& l : lines)
    if (l.word == word && l.text == text) return l.seconds;
  return -1;
}

// A copy of the built demo in a scratch folder, so that Time.dat lands there.
class DemoShow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDemoFolder / "menu.sys")) GTEST_SKIP() << "the demo is not built";
    std::filesystem::copy(kDemoFolder, show_.Path(), std::filesystem::copy_options::recursive);
  }

  RunResult Play(const std::string& keys, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--until", "300", "--keys", keys, "--transcript", "show.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("menu.sys");
    RunResult run = RunSirvane(args, show_.Path(), "", 120);
    transcript_ = ReadTranscript(show_.Read("show.txt"));
    return run;
  }

  ScratchFolder show_;
  std::vector<TranscriptLine> transcript_;
};

// The words of the song, each with the "waittimer" point the show waits for before it
// shows the line.
struct SungLine {
  int timerPoint;
  const char* text;
};
const SungLine kSong[] = {
    {136, "A little box of light and sound"},
    {209, "is humming on the desk tonight,"},
    {282, "its tiny chip goes round and round"},
    {354, "and every note comes out just right."},
    {427, "Sing along, sing along,"},
    {500, "follow every line,"},
    {573, "tap the time and keep the song,"},
    {646, "everything is fine."},
    {718, "The timer ticks, the words appear"},
    {791, "exactly when the tune says so,"},
    {864, "the arrows move the key you hear"},
    {937, "and Ins and Del make loud or low."},
    {1010, "Sing along, sing along,"},
    {1082, "follow every line,"},
    {1155, "tap the time and keep the song,"},
    {1228, "everything is fine."},
};

// Pixels of the screenshots as 8-bit components; standard colours are pinned in the title
// picture's palette, so the named colours look the same after it.
struct Pixel {
  const char* shot;
  int x, y;
  std::array<uint8_t, 3> rgb;
};
const Pixel kPixels[] = {
    {"menu.png", 5, 100, {0, 0, 170}},        // "set background" blue behind everything
    {"menu.png", 80, 13, {255, 255, 85}},     // the big yellow S of SIRVANE
    {"title.png", 5, 5, {8, 8, 40}},          // the top of the picture's night sky
    {"title.png", 290, 90, {250, 242, 202}},  // the moon
    {"title.png", 80, 41, {255, 255, 85}},    // the S on the sign board
    {"title.png", 71, 41, {0, 0, 0}},         // the black box around it
    {"shapes.png", 50, 55, {85, 85, 255}},    // the light blue box
    {"shapes.png", 270, 55, {85, 255, 85}},   // the light green rounded box
    {"shapes.png", 50, 125, {255, 85, 85}},   // the light red ball
    {"lyrics.png", 5, 120, {0, 0, 170}},      // the lyrics screen's blue
    {"lyrics.png", 82, 6, {8, 8, 40}},        // the title picture at half size
    {"end.png", 80, 41, {85, 255, 85}},       // the light green T of THE END
};

TEST_F(DemoShow, PlaysFromTheMenuWithTheWordsOnTheSongsTimePoints) {
  const RunResult run =
      Play("0.5:1,0.6:enter,25:y,40:left,45:right,50:ins,55:del,115:3,115.1:enter",
           {"--wav", "show.wav", "--screenshot", "0.3:menu.png", "--screenshot", "2:title.png", "--screenshot",
            "5:shapes.png", "--screenshot", "60:lyrics.png", "--screenshot", "103:end.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // The song starts right after its first line is shown, dimmed, as the next to come.
  const double songStart = FirstDrawn(transcript_, "print1", kSong[0].text);
  ASSERT_GT(songStart, 25.0);
  size_t next = 0;
  for (const TranscriptLine& l : transcript_) {
    if (l.word != "print1z" || l.seconds < songStart) continue;
    ASSERT_LT(next, std::size(kSong)) << "an extra line: " << l.text;
    const double due = songStart + kSong[next].timerPoint / kTimerPerSecond;
    EXPECT_EQ(l.text, kSong[next].text);
    EXPECT_GE(l.seconds, due) << l.text;
    EXPECT_LT(l.seconds, due + 0.3) << l.text;
    ++next;
  }
  EXPECT_EQ(next, std::size(kSong));
  EXPECT_GT(FirstDrawn(transcript_, "print1", "Music, pictures and letters were made"), songStart + 76);
  EXPECT_GT(FirstDrawn(transcript_, "print2z", "Goodbye!"), 115.0);

  for (const Pixel& p : kPixels) {
    const Screenshot shot = ReadScreenshot(show_.Path() / p.shot);
    ASSERT_EQ(shot.width, 320) << p.shot;
    const auto rgb = shot.At(p.x, p.y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], p.rgb[c], 4) << p.shot << " at " << p.x << "," << p.y;
  }

  SF_INFO info{};
  SNDFILE* wav = sf_open((show_.Path() / "show.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(wav, nullptr);
  std::vector<int16_t> samples(static_cast<size_t>(info.frames * info.channels));
  sf_read_short(wav, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(wav);
  const auto from = static_cast<size_t>((songStart + 1) * info.samplerate) * info.channels;
  const auto to = static_cast<size_t>((songStart + 70) * info.samplerate) * info.channels;
  ASSERT_LT(to, samples.size());
  double energy = 0;
  for (size_t i = from; i < to; ++i) energy += static_cast<double>(samples[i]) * samples[i];
  EXPECT_GT(std::sqrt(energy / static_cast<double>(to - from)), 300.0) << "the song is not silent";
}

// The README's headless line of the demo (the one the no-display hint gives) saves the screens
// its file names say: the shapes and the song with its words.
TEST_F(DemoShow, TheReadmesHeadlessLineShowsTheScreensItsScreenshotsName) {
  std::ifstream readme(std::string(SIRVANE_SOURCE_DIR) + "/README.md");
  const std::string start = std::string("build/sirvane --headless --keys '") + kDemoKeys + "' " + kDemoScreenshots;
  std::string line;
  while (std::getline(readme, line) && line.rfind(start, 0) != 0) {
  }
  ASSERT_EQ(line.rfind(start, 0), 0u) << "the README has no line starting " << start;
  std::vector<std::string> shots;
  const std::regex screenshot("--screenshot ([0-9.]+:[a-z]+\\.png)");
  for (std::sregex_iterator m(line.begin(), line.end(), screenshot); m != std::sregex_iterator(); ++m) {
    shots.insert(shots.end(), {"--screenshot", (*m)[1]});
  }
  ASSERT_EQ(shots.size(), 4u) << line;
  EXPECT_EQ(Play(kDemoKeys, shots).status, 0);
  const std::map<std::string, std::string> shown = {{"shapes.png", "shapes.png"}, {"song.png", "lyrics.png"}};
  for (const Pixel& p : kPixels) {
    for (const auto& [file, screen] : shown) {
      if (p.shot != screen) continue;
      const Screenshot shot = ReadScreenshot(show_.Path() / file);
      ASSERT_EQ(shot.width, 320) << file;
      const auto rgb = shot.At(p.x, p.y);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], p.rgb[c], 4) << file << " at " << p.x << "," << p.y;
    }
  }
}

// The other ways through the show; each ends at the menu's third part, which leaves.
struct ShowPath {
  const char* name;
  const char* keys;
  const char* shown;     // word TAB text of a line that must be drawn
  const char* notShown;  // and one that must not
};
const ShowPath kPaths[] = {
    {"answer N", "0.5:1,0.6:enter,25:n,40:3,40.1:enter", "print2z\tMaybe next time",
     "print1z\tA little box of light and sound"},
    {"Esc on the title", "0.5:1,0.6:enter,1.5:esc,10:3,10.1:enter", "print1\tEsc leaves this show", "print2\tShapes"},
    {"Esc in the song", "0.5:1,0.6:enter,25:y,40:esc,60:3,60.1:enter", "print1\tby our tools from the text sources.",
     "print1z\tSing along, sing along,"},
};

TEST_F(DemoShow, OtherPathsEndAtTheMenu) {
  for (const ShowPath& path : kPaths) {
    SCOPED_TRACE(path.name);
    const RunResult run = Play(path.keys);
    EXPECT_EQ(run.status, 0) << run.err;
    auto drawn = [&](const std::string& line) {
      const size_t tab = line.find('\t');
      return FirstDrawn(transcript_, line.substr(0, tab), line.substr(tab + 1)) >= 0;
    };
    EXPECT_TRUE(drawn(path.shown));
    EXPECT_FALSE(drawn(path.notShown));
    EXPECT_TRUE(drawn("print2z\tGoodbye!"));
  }
}

// Taps of the space bar while the song plays land in Time.dat as "waittimer" points. Each is
// taken at the end of the line that runs when the key comes, and the song starts a few
// hundredths of a second after the last text before it: hence the margin of 3 points.
TEST_F(DemoShow, TappingPartWritesTheTimesOfTheTaps) {
  const RunResult run = Play("0.5:2,0.6:enter,8:space,12:space,30:esc");
  EXPECT_EQ(run.status, 0) << run.err;
  const double songStart = FirstDrawn(transcript_, "print1", "the times go to Time.dat.");
  ASSERT_GT(songStart, 0.5);
  EXPECT_GT(FirstDrawn(transcript_, "print1", "Done. Goodbye!"), 30.0);

  std::istringstream log(show_.Read("Time.dat"));
  const double taps[] = {8, 12};
  std::string line;
  for (size_t i = 0; i < std::size(taps); ++i) {
    ASSERT_TRUE(std::getline(log, line)) << "tap " << i;
    const std::string head = "time " + std::to_string(i) + "    ";
    ASSERT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.substr(line.size() - 2), " \r");
    const int point = std::stoi(line.substr(head.size()));
    EXPECT_NEAR(point, (taps[i] - songStart) * kTimerPerSecond, 3.0) << line;
  }
  EXPECT_FALSE(std::getline(log, line)) << "one line a tap";
}

}  // namespace
}  // namespace sirvane::testing
