// --lyrics on the demo show: its sung lines, in order, each from the moment it is sung.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

const std::filesystem::path kDemoFolder = std::filesystem::path(SIRVANE_BINARY_DIR) / "demo";

TEST(LyricsOutput, TheDemosWordsAsLrcSrtAndAss) {
  if (!std::filesystem::exists(kDemoFolder / "menu.sys")) GTEST_SKIP() << "the demo is not built";
  ScratchFolder show;
  std::filesystem::copy(kDemoFolder, show.Path(), std::filesystem::copy_options::recursive);
  for (const char* file : {"words.lrc", "words.srt", "words.ass"}) {
    const RunResult run =
        RunSirvane({"--headless", "--until", "130", "--keys", "0.5:1,0.6:enter,25:y,115:3,115.1:enter", "--transcript",
                    "show.txt", "--lyrics", file, "menu.sys"},
                   show.Path(), "", 120);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // The transcript's print1z lines are the demo's sung lines; each is in the lyrics from then on.
  std::istringstream transcript(show.Read("show.txt"));
  std::vector<std::pair<double, std::string>> sung;
  for (std::string line; std::getline(transcript, line);) {
    std::smatch m;
    if (std::regex_match(line, m, std::regex(R"(([0-9.]+)\tprint1z\t(.*))")) && std::stod(m[1]) > 25) {
      sung.emplace_back(std::stod(m[1]), m[2]);
    }
  }
  ASSERT_EQ(sung.size(), 16u);
  const std::string lrc = show.Read("words.lrc"), srt = show.Read("words.srt"), ass = show.Read("words.ass");
  size_t lrcAt = 0, srtAt = 0;
  for (const auto& [seconds, text] : sung) {
    char stamp[32];
    const long centis = std::lround(seconds * 1000) / 10;  // rounded to the millisecond, then cut
    std::snprintf(stamp, sizeof stamp, "[%02ld:%02ld.%02ld]", centis / 6000, centis / 100 % 60, centis % 100);
    lrcAt = lrc.find(std::string(stamp) + text + "\n", lrcAt);
    EXPECT_NE(lrcAt, std::string::npos) << stamp << text;
    srtAt = srt.find(" --> ", srt.find(text, srtAt) - 30);
    EXPECT_NE(srt.find(text, srtAt), std::string::npos) << text;
    EXPECT_NE(ass.find(",130)}" + text + "\n"), std::string::npos) << text;  // on the row being sung
  }
}

TEST(LyricsOutput, AnotherExtensionIsABadCommandLine) {
  ScratchFolder show;
  const RunResult run = RunSirvane({"--headless", "--lyrics", "words.txt", "none"}, show.Path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("sirvane: --lyrics: \"words.txt\" needs the extension .lrc, .srt or .ass"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace sirvane::testing
