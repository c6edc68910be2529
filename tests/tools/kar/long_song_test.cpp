// A song longer than one CMF file holds plays whole: every note sounds, each on its tick, the
// parts joined without a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "kar/fm_arranger.h"
#include "kar/gm_bank.h"
#include "kar/tool.h"
#include "support/fm_log.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

constexpr int kEighths = 10 * 60 * 4;  // ten minutes of eighth notes at 120 beats a minute
constexpr double kEighthSeconds = 0.25;

std::string Number(uint32_t n) {
  std::string bytes(1, static_cast<char>(n & 0x7F));
  for (n >>= 7; n != 0; n >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (n & 0x7F)));
  return bytes;
}

// Three channels of eighth notes and a drum on every eighth: 9,600 notes.
std::string TenMinuteSong() {
  std::string track = std::string("\0\xC0\x00\0\xC1\x21\0\xC2\x30", 9);
  for (int eighth = 0; eighth < kEighths; ++eighth) {
    for (int channel = 0; channel < 4; ++channel) {  // 3 is the drum
      const char note = channel == 3 ? '\x24' : static_cast<char>(48 + 12 * channel + (eighth * (channel + 2)) % 12);
      const char status = static_cast<char>(channel == 3 ? 0x99 : 0x90 | channel);
      track += Number(channel == 0 && eighth > 0 ? 8 : 0) + status + note + '\x5A';
    }
    for (int channel = 0; channel < 4; ++channel) {
      const char note = channel == 3 ? '\x24' : static_cast<char>(48 + 12 * channel + (eighth * (channel + 2)) % 12);
      const char status = static_cast<char>(channel == 3 ? 0x89 : 0x80 | channel);
      track += Number(channel == 0 ? 40 : 0) + status + note + '\0';
    }
  }
  track += std::string("\x08\xFF\x2F\0", 4);
  std::string file("MThd\0\0\0\6\0\0\0\1\0\x60MTrk", 18);
  for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((track.size() >> shift) & 0xFF);
  return file + track;
}

TEST(KarLongSong, ASongLongerThanOneCmfPlaysWholeAndOnTime) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  ToolFolder folder;
  folder.Write("long.mid", TenMinuteSong());
  const ToolResult made = folder.Run(tools::RunKarTool, "long.mid", "show");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("9600 played"), std::string::npos) << made.out;
  EXPECT_TRUE(std::regex_search(made.out, std::regex("song.cmf to song[2-9].cmf"))) << made.out;
  EXPECT_TRUE(folder.Exists("show/song2.cmf"));

  const RunResult check = RunSirvane({"--check", "show/main"}, folder.Path());
  EXPECT_EQ(check.out, "no errors or warnings in 1 script\n") << "a cued part runs on the song's timer: " << check.err;
  const RunResult run = RunSirvane({"--headless", "--quiet", "--fm-log", "fm.txt", "show/main"}, folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<double> keyOns = KeyOnTimes(ReadFmLog(folder.Path() / "fm.txt"));
  ASSERT_EQ(keyOns.size(), 4u * kEighths) << "every note sounds";
  // Each eighth's four notes on its tick, counted from the first: within a tick and the
  // handler's own writes, at the joins of the parts too.
  const double tick = tools::TickSeconds(140);
  for (size_t i = 0; i < keyOns.size(); ++i) {
    const double wanted = static_cast<double>(i / 4) * kEighthSeconds;
    ASSERT_NEAR(keyOns[i] - keyOns[0], wanted, tick + 0.003) << "key-on " << i;
  }
}

}  // namespace
}  // namespace sirvane::testing
