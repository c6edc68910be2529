/*
 * Tests the PCX loader on pictures from the test data folder and on small files built in memory.
 * Pictures are decoded into the fixture's video segment, and their pixels and palette are compared
 * with SHA-256 digests or with literal rows. Rejected files must leave both palette and screen as
 * they were, which shows because the fixture fills the screen with kUntouched first. The last
 * argument of LoadPcx holds the target offset, the width, the height and two scales. Tests that
 * need the data folder skip themselves when it is absent.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "graphics/drawing_state.h"
#include "graphics/pcx_loader.h"
#include "graphics_fixture.h"

namespace sirvane::testing {
namespace {

const std::filesystem::path kPcxFolder = std::filesystem::path(SIRVANE_TESTDATA_DIR) / "pcx";

// SHA-256 in hex, by the system's sha256sum.
std::string Sha256(const std::vector<uint8_t>& bytes) {
  const testing::ScratchFolder folder;
  const auto path = folder.Write("bytes", std::string(bytes.begin(), bytes.end()));
  // sha256sum prints the 64 hex digits first, so reading exactly 64 characters leaves out the file
  // name after them. If the pipe fails or gives less, the digest becomes empty and matches no
  // expected value, so the test fails instead of passing by accident.
  std::string digest(64, '\0');
  FILE* pipe = popen(("sha256sum < '" + path.string() + "'").c_str(), "r");
  if (pipe == nullptr || fread(digest.data(), 1, digest.size(), pipe) != digest.size()) digest.clear();
  if (pipe != nullptr) pclose(pipe);
  return digest;
}

// A version-5 file: header with the bytes per line, the encoded data, mark 12 and a palette
// whose byte i is (i * 7) mod 256.
std::vector<uint8_t> PcxFile(uint16_t bytesPerLine, const std::vector<uint8_t>& data) {
  // The header is 128 bytes, zero except for the fields set below; the encoded data follows it
  // directly.
  std::vector<uint8_t> file(128 + data.size(), 0);
  file[0] = 10;
  file[1] = 5;
  // Low byte first: 30000 is 0x7530, stored as 0x30 and then 0x75.
  file[66] = static_cast<uint8_t>(bytesPerLine);
  file[67] = static_cast<uint8_t>(bytesPerLine >> 8);
  std::copy(data.begin(), data.end(), file.begin() + 128);
  // The mark ends up 769 bytes before the end of the file, one for itself and 768 for the palette.
  // FailedChecksLeaveThePaletteAndScreen relies on that distance to overwrite it.
  file.push_back(12);
  for (int i = 0; i < 768; ++i) file.push_back(static_cast<uint8_t>(i * 7));
  return file;
}

class PcxTest : public GraphicsTest {
 protected:
  std::vector<uint8_t> PaletteBytes() {
    std::vector<uint8_t> bytes;
    for (const Rgb6& c : Video().palette) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    return bytes;
  }
  std::vector<uint8_t> Row(uint16_t offset, int width) {
    std::vector<uint8_t> row;
    // The cast wraps the address at 65536, so a row starting at 65530 continues at offset 0 after
    // six pixels.
    for (int i = 0; i < width; ++i) row.push_back(Video().segment[static_cast<uint16_t>(offset + i)]);
    return row;
  }
  // The picture as decoded line by line: row k is the last one drawn by a load of k + 1 lines,
  // so rows that run past 320 pixels or wrap in the segment are still read whole.
  std::vector<uint8_t> DecodedPlane(const std::vector<uint8_t>& file, uint16_t width, uint16_t height) {
    std::vector<uint8_t> plane;
    // Rows lie 320 apart, so in a picture 581 pixels wide row 1 overwrites columns 320 to 580 of
    // row 0. Only the last row drawn is sure to be whole, hence one load for each height. The
    // start wraps too: row 205 begins at 65600, which is offset 64.
    for (uint16_t k = 1; k <= height; ++k) {
      EXPECT_TRUE(LoadPcx(rt, file, {0, width, k, 1, 1}));
      const std::vector<uint8_t> row = Row(static_cast<uint16_t>(320 * (k - 1)), width);
      plane.insert(plane.end(), row.begin(), row.end());
    }
    return plane;
  }
};

TEST_F(PcxTest, AcceptedRealFilesMatchTheReferenceDecoding) {
  if (!std::filesystem::exists(kPcxFolder)) GTEST_SKIP() << "no test data at " << kPcxFolder;
  struct Case {
    const char* file;
    uint16_t width, height;
    const char* plane;
    const char* palette;
  };
  const Case cases[] = {
      {"allegro__mysha.pcx", 320, 200, "f05049d9e0a818bc6583e24b31f127cf2fdb27f0029f74876bd2e1b110b154b1",
       "7f9d8326e91c7c88d78e18c33336a9a5872f9878d46343bd1288184014aa7d95"},
      {"allegro__allegro.pcx", 320, 200, "e480087a9c37809b24e7796f2116b39b460b52847207dc8a80a5526cc697e86e",
       "c962b5c46224e11bb909e0f5ce135b3d1eadc7737b42fbb7bc433c0ec1d3ae77"},
      {"allegro__planet.pcx", 49, 49, "86ff4553cabe687f5458be52f11ca09c5a4d2dbdeb7299e1511fd2f7c5b5a311",
       "cf431a487980918bd0fe2d6196f68ead11fd5ffa5d72e9121a9e5f1a3cd98f88"},
      {"devil__rgb8.pcx", 79, 79, "38dd2f36b2a4c1e8709b90cd968f375f497e47c859c5c090c5932b3796bc8c23",
       "7535bdfd8a0578a61c0175ed5d48ba95f590258776185172bc271aede2b6c6ce"},
      {"sail__bpp8-indexed.pcx", 32, 32, "fad863a8562c4bccd113753871d776b1ada8dc7b6ac5d334379ad1353f35c971",
       "dc7be0627fd6ce2ff900f5b1996091fe485c6830c38609317d42325b47fade08"},
      {"kde__ccbug_463951.pcx", 581, 400, "36cc7d2813651247794726c891f97d08c3208ba57c937abc00897b37af77ed02",
       "2dded2e4e57c2fa8787a9a0cb240d1daa861b40a8a869c29aab6fcb8d6d09035"},
      {"pillow__odd_stride.pcx", 371, 150, "fe6a78bc7f2048008bd82802b8b4f1946faa4bc90f7216eaa98c1d661e3e0abc",
       "47908749144e06336ae1a7fcfda3cbc040b57fa3105c7ad0df7ebb79b5cafec4"},
      {"devil__rgb24.pcx", 79, 79, "a3fe2c25fb3d3f1cb937b1274df5c98eb7e86000acec6f920606bed671af6632",
       "ef115a0e0c15cdc41958ca46b5b14b456115f4baec5e3ca68599d2a8f435e3b8"},
      {"sail__TALOS-2025-2217.pcx", 2, 2, "df3f619804a92fdb4057192dc43dd748ea778adc52bc498ce80524c014b81119",
       "ef115a0e0c15cdc41958ca46b5b14b456115f4baec5e3ca68599d2a8f435e3b8"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = ReadBytes(kPcxFolder / c.file);
    // This must come before the palette check, because the loads inside DecodedPlane are what set
    // the palette for this file.
    EXPECT_EQ(Sha256(DecodedPlane(file, c.width, c.height)), c.plane) << c.file;
    EXPECT_EQ(Sha256(PaletteBytes()), c.palette) << c.file;
  }
}

TEST_F(PcxTest, AFullScreenPictureThroughTheCommand) {
  if (!std::filesystem::exists(kPcxFolder)) GTEST_SKIP() << "no test data at " << kPcxFolder;
  rt.machine.SetShowFolder(kPcxFolder);
  // The name is in capitals while the file on disk is in lower case, so this also covers the
  // lookup ignoring case. At 320 by 200 the rows leave no gaps, so the screen has the same digest
  // as the decoded plane in the table above.
  Run("loadpcx 'ALLEGRO__MYSHA.PCX' 0,0,320,200,9");
  EXPECT_EQ(Sha256(Screen()), "f05049d9e0a818bc6583e24b31f127cf2fdb27f0029f74876bd2e1b110b154b1");
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(PcxTest, RejectedRealFilesChangeNothing) {
  if (!std::filesystem::exists(kPcxFolder)) GTEST_SKIP() << "no test data at " << kPcxFolder;
  // Taken once for all the files: they share one machine, so a change made by any of them would
  // show.
  const std::vector<uint8_t> palette = PaletteBytes();
  for (const char* name : {"devil__rgb4v2.pcx", "pillow__pil184.pcx", "pillow__01r_00.pcx", "pillow__pcx_overrun.bin",
                           "pillow__ossfuzz-4836216264589312.pcx", "devil__unopenable_rgb4v2.pcx"}) {
    EXPECT_FALSE(LoadPcx(rt, ReadBytes(kPcxFolder / name), {0, 320, 200, 1, 1})) << name;
    EXPECT_EQ(PaletteBytes(), palette) << name;
    EXPECT_EQ(CountOther(0, 0, 319, 199, kUntouched), 0) << name;
  }
}

TEST_F(PcxTest, DecodingRules) {
  struct Case {
    const char* what;
    uint16_t bytesPerLine;
    std::vector<uint8_t> data;
    PcxPlacement placement;
    std::vector<std::vector<uint8_t>> rows;  // from offset 0, 320 apart; the pixel after each stays
  };
  const std::vector<uint8_t> sixteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const Case cases[] = {
      {"a run of count 0 gives no pixel", 2, {0xC0, 7, 5, 6}, {0, 2, 1, 1, 1}, {{5, 6}}},
      {"a run past the line's end belongs to it", 2, {0xC3, 9, 4, 6}, {0, 3, 2, 1, 1}, {{9, 9, 9}, {4, 6}}},
      {"reduced by 2 from the odd lines and columns", 4, sixteen, {0, 4, 4, 2, 2}, {{6, 8}, {14, 16}}},
      {"only every third line and column", 4, sixteen, {0, 4, 4, 3, 3}, {{11}}},
      {"the width cuts the lines on the right", 4, sixteen, {0, 2, 2, 1, 1}, {{1, 2}, {5, 6}}},
      {"the height cuts the picture at the bottom", 4, sixteen, {0, 4, 1, 1, 1}, {{1, 2, 3, 4}}},
      {"a scale of 0 draws nothing", 4, sixteen, {0, 4, 4, 0, 1}, {{}}},
      {"a file that ends inside a line stops there", 30000, {1, 2, 3}, {0, 3, 3, 1, 1}, {{1, 2, 3}, {}}},
      {"the target is the offset x + 320 y", 2, {7, 8}, {645, 2, 1, 1, 1}, {{}, {}, {77, 77, 77, 77, 77, 7, 8}}},
  };
  for (const Case& c : cases) {
    // The cases share one screen, so pixels of the previous case must be cleared before the
    // untouched ones can be checked.
    Fill(kUntouched);
    EXPECT_TRUE(LoadPcx(rt, PcxFile(c.bytesPerLine, c.data), c.placement)) << c.what;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      std::vector<uint8_t> expected = c.rows[r];
      // The extra pixel catches drawing past the row's end. For an empty row it is the only one
      // compared, so it shows that nothing was drawn at the row's start.
      expected.push_back(kUntouched);
      EXPECT_EQ(Row(static_cast<uint16_t>(320 * r), static_cast<int>(expected.size())), expected)
          << c.what << ", row " << r;
    }
    // Red of entry 1 is palette byte 3, which PcxFile sets to 21, and 21 >> 2 is 5. The check also
    // runs for the scale of 0: the palette is loaded even when no pixel is drawn.
    EXPECT_EQ(Video().palette[1].r, (3 * 7) >> 2) << c.what;  // shifted to 6 bits
  }
}

TEST_F(PcxTest, FailedChecksLeaveThePaletteAndScreen) {
  const std::vector<uint8_t> palette = PaletteBytes();
  // Each of the first two files is well formed but for one byte, so the rejection can only come
  // from that byte.
  std::vector<uint8_t> version3 = PcxFile(2, {1, 2});
  version3[1] = 3;
  std::vector<uint8_t> noMark = PcxFile(2, {1, 2});
  noMark[noMark.size() - 769] = 11;
  // Shorter than the 128-byte header, so there is no complete header to read.
  const std::vector<uint8_t> shortHeader(100, 10);
  for (const auto& file : {version3, noMark, shortHeader}) {
    EXPECT_FALSE(LoadPcx(rt, file, {0, 2, 1, 1, 1}));
    EXPECT_EQ(PaletteBytes(), palette);
    EXPECT_EQ(Pixel(0, 0), kUntouched);
  }
}

TEST_F(PcxTest, OnlyKindNineLoadsButTheTargetIsKeptAlways) {
  WriteFile("pic.pcx", PcxFile(2, {7, 8}));
  Run("loadpcx 'pic.pcx' 10,1,2,1,8");
  // The target is 10 + 320 * 1 = 330, stored although kind 8 draws nothing.
  EXPECT_EQ(rt.drawing.VideoMemory, 330u);
  EXPECT_EQ(Pixel(10, 1), kUntouched);
  Run("loadpcx 'missing.pcx' 0,0,2,1,9");
  // Back from 330 to 0, so the target is stored even when the file cannot be opened.
  EXPECT_EQ(rt.drawing.VideoMemory, 0u);
  EXPECT_EQ(Pixel(0, 0), kUntouched);
  MakeFolder("folder.pcx");  // a folder is no picture
  Run("loadpcx 'folder.pcx' 0,0,2,1,9");
  EXPECT_EQ(Pixel(0, 0), kUntouched);
  Run("loadpcx 'PIC.PCX' 10,1,2,1,9");
  EXPECT_EQ(Pixel(10, 1), 7);
  EXPECT_EQ(Pixel(11, 1), 8);
  EXPECT_EQ(out.str(), "");
  // The error text was never cleared, so this covers the whole test: the kind 8 line and the
  // successful load add no message.
  EXPECT_EQ(err.str(),
            "sirvane: cannot open picture file missing.pcx: no such file\n"
            "sirvane: cannot open picture file folder.pcx: a folder, not a file\n");
}

}  // namespace
}  // namespace sirvane::testing
