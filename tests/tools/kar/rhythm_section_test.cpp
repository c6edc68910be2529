// The notes drums are struck at on the rhythm section: the bank's own, but none so low on a
// voice that sounds another drum's patch that it becomes a thump below hearing.
#include "kar/rhythm_section.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kar/gm_bank.h"

namespace sirvane::testing {
namespace {

TEST(KarRhythmSection, DrumsAreStruckAtTheBanksNotesNoLowerThanAnOctaveBelowTheirVoicesDrum) {
  if (!std::filesystem::exists(tools::DefaultBankFiles().back())) GTEST_SKIP() << "no freedoom bank";
  const tools::GmBank bank = tools::ReadGmBankFile(tools::DefaultBankFiles().back());
  struct Row {
    int drum;
    int pitch;
  };
  // The bank's fixed notes sound an octave up (its driver's note 0 is C0): the low tom's 36 is
  // the player's 48, the low floor tom's 26 is 38, 10 below it; the wood blocks' 4 (16, 20 Hz)
  // moves up by two octaves on the tom-tom; the bass drum keeps its 21 (33).
  const Row rows[] = {{45, 48}, {41, 38}, {76, 40}, {77, 40}, {36, 33}};
  for (const Row& row : rows) {
    EXPECT_EQ(tools::RhythmPitch(row.drum, bank), row.pitch) << "drum " << row.drum;
    EXPECT_EQ(tools::DrumPitch(row.drum, bank) % 12, row.pitch % 12) << "drum " << row.drum << ": moved by octaves";
  }
}

}  // namespace
}  // namespace sirvane::testing
