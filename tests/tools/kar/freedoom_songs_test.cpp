// The MIDI songs of Debian's freedoom WAD files (lumps D_*, no words) all become shows: each song
// fits the player (in parts when long), keeps most of its notes and gets a title page.
#include <gtest/gtest.h>

#include <filesystem>

#include "kar/gm_bank.h"
#include "kar/karaoke_conversion.h"
#include "kar/wad_file.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

TEST(KarFreedoomSongs, EverySongOfTheWadsBecomesAShow) {
  int songs = 0;
  for (const std::filesystem::path& wadFile : tools::DefaultBankFiles()) {
    if (!std::filesystem::exists(wadFile)) continue;
    const tools::WadFile wad(wadFile);
    const tools::GmBank bank = tools::ReadGmBankFile(wadFile);
    tools::ConversionOptions options;
    options.style = *tools::FindShowStyle("classic");
    for (const tools::WadLump& lump : wad.Lumps()) {
      if (lump.name.rfind("D_", 0) != 0 || lump.size < 4) continue;
      const std::vector<uint8_t> midi = wad.Read(lump);
      if (std::string(midi.begin(), midi.begin() + 4) != "MThd") continue;
      options.fallbackTitle = lump.name;
      const tools::Conversion show = tools::ConvertToShow(midi, bank, options);
      ++songs;
      for (const auto& [name, bytes] : show.files) {
        if (name.ends_with(".cmf")) {
          EXPECT_LE(bytes.size(), 65536u) << lump.name << " " << name;
        }
      }
      EXPECT_GT(show.seconds, 10) << lump.name;
      const tools::ArrangeSummary& a = show.arrangement;
      EXPECT_GT(a.notesPlayed, 0) << lump.name;
      // Only a note that finds every FM channel on the tune is dropped.
      EXPECT_LE(a.notesDropped, a.notesPlayed / 10) << lump.name;
      const std::vector<uint8_t>& script = show.files.at("main.qap");
      EXPECT_NE(std::string(script.begin(), script.end()).find("z "), std::string::npos)
          << lump.name << ": the title page names the song";
    }
  }
  if (songs == 0) GTEST_SKIP() << "no freedoom WAD files";
  EXPECT_GE(songs, 60);
  RecordProperty("songs", songs);
}

}  // namespace
}  // namespace sirvane::testing
