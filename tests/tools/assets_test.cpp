// The assets that the build makes from tests/tools/assets with the tools' CMake helpers.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cmf_file.h"
#include "tools/pcx_reading.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Reads back a song, a picture and a font that the build made, and checks a few known values in
// each, so a broken conversion step shows up here.
const std::filesystem::path kAssets = SIRVANE_ASSET_DIR;

TEST(BuiltAssets, AreMadeFromTheirTextSources) {
  const CmfSong song = ReadCmf(ReadBytes(kAssets / "tune.cmf"));
  EXPECT_TRUE(song.ended) << song.problem;
  EXPECT_EQ(song.endTick, 96u);

  const PcxPicture picture = ReadPcx(ReadBytes(kAssets / "card.pcx"));
  ASSERT_TRUE(picture.accepted);
  EXPECT_EQ(picture.plane[0], 15);
  EXPECT_EQ(picture.plane[3 * 8 + 3], 15);

  const std::vector<uint8_t> font = ReadBytes(kAssets / "frame.fnt");
  ASSERT_EQ(font.size(), 80u + 72);
  EXPECT_EQ(font[80], 0xFF) << "the top row is set";
  // Three bytes make a row, so row 2 is bytes 86 to 88; C0 00 03 sets columns 0, 1, 22 and 23.
  EXPECT_EQ((std::vector<uint8_t>(font.begin() + 80 + 2 * 3, font.begin() + 80 + 3 * 3)),
            (std::vector<uint8_t>{0xC0, 0x00, 0x03}))
      << "row 2 has two set pixels at each edge";
}

}  // namespace
}  // namespace sirvane::testing
