// The words of a karaoke song as timed lines: straight from the MIDI times (sirvane-kar
// --lyrics) and as the converted show draws them (sirvane --lyrics), repeated lines kept and the
// title page left out.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "kar/fm_arranger.h"
#include "kar/gm_bank.h"
#include "kar/tool.h"
#include "tools/kar/kar_song.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(KarLyrics, EverySungLineIsTimedRepeatsIncludedAndTheTitlePageIsNot) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  ToolFolder folder;
  folder.Write("rounds.kar", KarSong({"/row row row", "/row row row", "/row row row", "/gently down"}));
  const ToolResult made =
      RunWith(tools::RunKarTool, {(folder.Path() / "rounds.kar").string(), "-o", (folder.Path() / "show").string(),
                                  "--lyrics", (folder.Path() / "song.lrc").string()});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::vector<uint8_t> bytes = folder.Read("song.lrc");
  const std::string lrc(bytes.begin(), bytes.end());
  EXPECT_EQ(lrc.rfind("[ti:Rounds]\n[ar:Anon]\n", 0), 0u) << lrc;
  EXPECT_NE(lrc.find("[00:00.50]row row row\n[00:01.50]row row row\n[00:02.50]row row row\n[00:03.50]gently down\n"),
            std::string::npos)
      << lrc;

  const RunResult run = RunSirvane({"--headless", "--quiet", "--lyrics", "shown.lrc", "show/main"}, folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<uint8_t> shownBytes = folder.Read("shown.lrc");
  const std::string shown(shownBytes.begin(), shownBytes.end());
  EXPECT_EQ(Count(shown, "]row row row\n"), 3) << shown;
  EXPECT_EQ(Count(shown, "]gently down\n"), 1) << shown;
  EXPECT_EQ(shown.find("Rounds"), std::string::npos) << "the title page is no lyric: " << shown;
  EXPECT_EQ(shown.find("Esc"), std::string::npos) << shown;
}

// The sung part of a line grows syllable by syllable, each drawn on its syllable's time.
TEST(KarLyrics, EachSyllableIsDrawnOnItsTime) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  ToolFolder folder;
  folder.Write("song.kar", KarSong({"/Twin", "kle, ", "twin", "kle"}));
  ASSERT_EQ(folder.Run(tools::RunKarTool, "song.kar", "show").status, 0);
  const RunResult run = RunSirvane(
      {"--headless", "--quiet", "--transcript", "words.txt", "--fm-log", "fm.txt", "show/main"}, folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<uint8_t> fm = folder.Read("fm.txt");
  const std::string log(fm.begin(), fm.end());
  const size_t musicAt = log.find("\t0\t01\t20");  // the song starts: the player enables the waveforms
  ASSERT_NE(musicAt, std::string::npos);
  const double start = std::stod(log.substr(log.rfind('\n', musicAt) + 1));
  const double leadIn = tools::kLeadInTicks * tools::TickSeconds(140);
  const std::vector<uint8_t> words = folder.Read("words.txt");
  std::istringstream lines(std::string(words.begin(), words.end()));
  std::map<std::string, double> drawn;  // the last time each text was drawn
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t'), text = line.find('\t', tab + 1);
    drawn[line.substr(text + 1)] = std::stod(line.substr(0, tab));
  }
  const std::pair<const char*, double> sung[] = {
      {"Twin", 0.5}, {"Twinkle, ", 1.5}, {"Twinkle, twin", 2.5}, {"Twinkle, twinkle", 3.5}};
  for (const auto& [text, time] : sung) {
    ASSERT_TRUE(drawn.count(text)) << text;
    // A line waits for the song timer's point nearest its time: 18.2 points a second.
    EXPECT_NEAR(drawn[text], start + leadIn + time, 0.5 / 18.2 + 0.008) << text;
  }
}

}  // namespace
}  // namespace sirvane::testing
