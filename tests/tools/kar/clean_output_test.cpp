// The sound of a converted song is clean: no DC offset in any second of its recording, and the
// show ends once its last notes have rung out, with no click.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "kar/gm_bank.h"
#include "kar/tool.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// The left channel of a 16-bit stereo WAV file, as fractions of full scale.
std::vector<double> LeftChannel(const std::filesystem::path& path, int& rate) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto word = [&](size_t at) {
    return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const size_t format = bytes.find("fmt ");
  rate = static_cast<int>(word(format + 12) | (word(format + 14) << 16));
  std::vector<double> left;
  for (size_t i = bytes.find("data") + 8; i + 4 <= bytes.size(); i += 4)
    left.push_back(static_cast<int16_t>(word(i)) / 32768.0);
  return left;
}

// Twinkle's drums (wood blocks on the tom-tom) and its second electric piano (an absolute sine
// that sounds) carried the most DC of the test songs; the FM of the Amiga song's patches, the
// slowest swings of its mean.
TEST(KarCleanOutput, NoSecondCarriesADcOffsetAndTheSoundDiesAwayBeforeTheEnd) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  for (const char* name : {"twinkle.kar", "lindaamiga.mid"}) {
    const std::filesystem::path song = std::filesystem::path(SIRVANE_TESTDATA_DIR) / "midi" / name;
    if (!std::filesystem::exists(song)) GTEST_SKIP() << "no MIDI test data";
    ToolFolder folder;
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunKarTool({song.string(), "-o", (folder.Path() / "show").string()}, out, err), 0) << err.str();
    const RunResult run = RunSirvane({"--headless", "--quiet", "--wav", "out.wav", "show/main"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    int rate = 0;
    const std::vector<double> left = LeftChannel(folder.Path() / "out.wav", rate);
    ASSERT_GT(left.size(), static_cast<size_t>(30 * rate)) << name;
    for (size_t from = 0; from + rate <= left.size(); from += rate / 2) {
      double sum = 0;
      for (size_t i = from; i < from + rate; ++i) sum += left[i];
      EXPECT_LT(std::abs(sum / rate), 0.001) << name << ": the second from " << from / rate;
    }
    const size_t tail = left.size() - static_cast<size_t>(rate / 10);
    double loudest = 0, lastTenth = 0;
    for (size_t i = 0; i < left.size(); ++i) {
      double& peak = i < tail ? loudest : lastTenth;
      peak = std::max(peak, std::abs(left[i]));
    }
    EXPECT_LT(lastTenth, loudest / 300) << name
                                        << ": the last tenth of a second is 50 dB down: the notes have rung out";
  }
}

}  // namespace
}  // namespace sirvane::testing
