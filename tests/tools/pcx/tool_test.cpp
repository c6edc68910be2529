// sirvane-pcx: the PCX it writes, decoded back by the picture loader's rules.
#include "pcx/tool.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "pcx/png_input.h"
#include "tools/pcx_reading.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Runs the tool in a scratch folder of its own and decodes the result, so two calls share no
// files. The 769 bytes after the pixel data are the 0x0C mark and the 768 palette bytes; a gap or
// an overlap there shows up as a different dataEnd.
PcxPicture Convert(const std::string& name, const std::string& source) {
  ToolFolder folder;
  folder.Write(name, source);
  const ToolResult result = folder.Run(tools::RunPcxTool, name, "out.pcx");
  EXPECT_EQ(result.status, 0) << result.err;
  const PcxPicture picture = ReadPcx(folder.Read("out.pcx"));
  EXPECT_TRUE(picture.accepted);
  EXPECT_EQ(picture.dataEnd, picture.file.size() - 769) << "the palette mark follows the pixel data";
  return picture;
}

TEST(PcxTool, WritesPixelArtWithItsOwnPaletteIndices) {
  const PcxPicture picture = Convert("in.pix",
                                     "size 5 3\n"
                                     "colour . 0 0 0 0\n"
                                     "colour # 15 255 255 255\n"
                                     "colour r 200 250 10 20   ; 200 has both top bits set\n"
                                     "rect 1 0 3 1 r\n"
                                     "art 0 1\n#.#.#\n.r\nend\n");
  // Words 4 to 10 are the window, whose corners are inclusive: 5 by 3 pixels give 4 and 2. Word 66
  // is the bytes per line, 5 rounded up to the even 6.
  const std::vector<std::pair<size_t, uint16_t>> words = {{4, 0}, {6, 0}, {8, 4}, {10, 2}, {66, 6}, {68, 1}};
  EXPECT_EQ(picture.file[0], 10);
  EXPECT_EQ(picture.file[1], 5);
  EXPECT_EQ(picture.file[2], 1) << "encoding";
  EXPECT_EQ(picture.file[3], 8) << "bits per pixel";
  EXPECT_EQ(picture.file[65], 1) << "planes";
  for (const auto& [offset, value] : words) EXPECT_EQ(picture.Word(offset), value) << "word at " << offset;
  // Each row ends in a pad byte of 0. The rect fills x 1 to 3 of the top row; the art starts one
  // row lower, and what its short last row leaves out stays background.
  EXPECT_EQ(picture.plane, (std::vector<uint8_t>{0, 200, 200, 200, 0, 0,  //
                                                 15, 0, 15, 0, 15, 0,     //
                                                 0, 200, 0, 0, 0, 0}));
  // Entry 15 starts at palette byte 15 * 3 = 45, and entry 200 at 600 below. Both must sit at the
  // numbers the source gave them, not at the next free ones.
  EXPECT_EQ((std::vector<uint8_t>(picture.palette.begin() + 45, picture.palette.begin() + 48)),
            (std::vector<uint8_t>{255, 255, 255}));
  EXPECT_EQ((std::vector<uint8_t>(picture.palette.begin() + 600, picture.palette.begin() + 603)),
            (std::vector<uint8_t>{250, 10, 20}));
}

// Runs stop at 63 pixels and at the end of each line; single pixels from 0xC0 up go as runs of 1.
TEST(PcxTool, EncodesRunsWithinLines) {
  // 70 is over the longest run of 63 and already even, so the row needs a second run but no pad
  // byte.
  const std::string row70(70, 'r');
  const PcxPicture picture = Convert("in.pix",
                                     "size 70 2\ncolour . 0 0 0 0\ncolour r 200 9 9 9\n"
                                     "colour g 7 1 1 1\nart 0 0\n" +
                                         row70 + "\ngrg\nend\n");
  // Cuts off the 128-byte header and the 769 bytes of mark and palette, leaving just the encoded
  // lines.
  const std::vector<uint8_t> encoded(picture.file.begin() + 128, picture.file.end() - 769);
  // A run byte is 0xC0 plus its count: 70 pixels become 0xFF for 63 and 0xC7 for 7. The single 200
  // needs 0xC1 before it, since a bare 200 (0xC8) would be read as a run of 8, while 7 can stand
  // alone. The last 67 background pixels split into 63 and 4.
  EXPECT_EQ(encoded, (std::vector<uint8_t>{0xFF, 200, 0xC7, 200,           // 63 + 7
                                           7, 0xC1, 200, 7, 0xC0 | 63, 0,  // g r g, then 67 of the background
                                           0xC4, 0}));
  ASSERT_EQ(picture.plane.size(), 140u);
  EXPECT_EQ(picture.plane[70 + 1], 200);
}

// Entries are numbered as colours first appear: 0x102030 is 0, red 1, green 2, blue 3. Width 3 is
// padded to 4, so the plane has a 0 after each row that Rgb() drops again.
TEST(PcxTool, KeepsTheColoursOfASmallPictureInOrderOfAppearance) {
  const std::vector<uint32_t> rgb = {0x102030, 0xFF0000, 0x102030, 0x00FF00, 0x0000FF, 0xFF0000};
  const PcxPicture picture = Convert("in.ppm", PlainPpm(3, 2, rgb));
  EXPECT_EQ(picture.plane, (std::vector<uint8_t>{0, 1, 0, 0, 2, 3, 1, 0}));
  EXPECT_EQ(picture.Rgb(), rgb);
}

TEST(PcxTool, QuantisesManyColoursCloselyAndAlwaysAlike) {
  std::vector<uint32_t> rgb;
  for (uint32_t y = 0; y < 40; ++y) {
    // x and y set red and green separately, so all 1600 pixels differ in colour. The largest
    // channel value is 39 * 6 = 234, which stays within a byte.
    for (uint32_t x = 0; x < 40; ++x) rgb.push_back((x * 6) << 16 | (y * 6) << 8 | ((x + y) * 3));
  }
  const std::string source = PlainPpm(40, 40, rgb);
  const PcxPicture first = Convert("in.ppm", source);
  const PcxPicture second = Convert("in.ppm", source);
  // Whole files are compared, so the choice of palette and its order must not vary between runs,
  // not just the colours shown.
  EXPECT_EQ(first.file, second.file);
  const auto out = first.Rgb();
  ASSERT_EQ(out.size(), rgb.size());
  int worst = 0;
  for (size_t i = 0; i < rgb.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      // Keeps the largest difference of a single channel over the whole picture, so one badly
      // matched pixel fails the test where an average would hide it.
      worst = std::max(worst,
                       std::abs(static_cast<int>(rgb[i] >> shift & 0xFF) - static_cast<int>(out[i] >> shift & 0xFF)));
    }
  }
  EXPECT_LE(worst, 12) << "1600 colours in 256 entries";
}

TEST(PcxTool, ReadsPngsAndLaysTransparencyOnBlack) {
  // Four pixels as R, G, B, A. The third is green with alpha 0 and must come out black; the others
  // are opaque and keep their colours, the last as 0x283C50.
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 0, 40, 60, 80, 255};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call has no buffer and just reports the size the second one needs.
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
  std::string png(size, '\0');
  ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba, 0, nullptr));
  const PcxPicture picture = Convert("in.png", png);
  EXPECT_EQ(picture.Rgb(), (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x000000, 0x283C50}));
}

// An output named *.png is an indexed PNG of the same colours, each pixel a square of --scale.
TEST(PcxTool, WritesEnlargedPngs) {
  ToolFolder folder;
  folder.Write("in.pix", "size 2 1\ncolour . 0 0 0 0\ncolour r 40 200 30 30\nart 1 0\nr\nend\n");
  std::ostringstream out, err;
  const std::string in = (folder.Path() / "in.pix").string();
  // The capital extension checks that the output format is chosen whatever the case of the name.
  const std::string png = (folder.Path() / "out.PNG").string();
  ASSERT_EQ(tools::RunPcxTool({in, "-o", png, "--scale", "3"}, out, err), 0) << err.str();
  const tools::RgbPicture picture = tools::ReadPng(folder.Read("out.PNG"));
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 3);
  // Two pixels at scale 3 give 6 by 3: every output row repeats three black pixels and three of
  // 200, 30, 30, which is 0xC81E1E.
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(std::vector<uint32_t>(picture.pixels.begin() + y * 6, picture.pixels.begin() + y * 6 + 6),
              (std::vector<uint32_t>{0, 0, 0, 0xC81E1E, 0xC81E1E, 0xC81E1E}));
  }
  // Scale 17 is refused for a PNG, and a PCX takes no scale of 2. Only out.pcx is checked for
  // absence afterwards, because out.PNG exists from the successful run.
  for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
           {in, "-o", png, "--scale", "17"}, {in, "-o", (folder.Path() / "out.pcx").string(), "--scale", "2"}}) {
    EXPECT_NE(tools::RunPcxTool(refused, out, err), 0) << refused[2];
  }
  EXPECT_FALSE(folder.Exists("out.pcx"));
}

// An output named *.svg has a rectangle for each run of a colour within a row.
TEST(PcxTool, WritesSvgsOfPixelRuns) {
  ToolFolder folder;
  folder.Write("in.pix", "size 3 2\ncolour . 0 0 0 0\ncolour r 40 200 30 30\nart 1 0\nrr\nend\n");
  const ToolResult result = folder.Run(tools::RunPcxTool, "in.pix", "out.svg");
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<uint8_t> bytes = folder.Read("out.svg");
  // The whole text is compared, so attribute order and lowercase hex colours count too. The top
  // row has runs of 1 and 2, the second one run of 3; black is not joined across the two rows.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\" viewBox=\"0 0 3 2\" "
            "shape-rendering=\"crispEdges\">\n"
            "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"#000000\"/>\n"
            "<rect x=\"1\" y=\"0\" width=\"2\" height=\"1\" fill=\"#c81e1e\"/>\n"
            "<rect x=\"0\" y=\"1\" width=\"3\" height=\"1\" fill=\"#000000\"/>\n"
            "</svg>\n");
}

// Real pictures, shown through their palettes, come back pixel for pixel from the tool, with the
// header fields their makers wrote.
TEST(PcxTool, RemakesRealPictures) {
  const std::filesystem::path folder = SIRVANE_TESTDATA_DIR "/pcx";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no PCX test data";
  for (const char* name : {"sail__bpp8-indexed.pcx", "allegro__planet.pcx", "devil__rgb8.pcx"}) {
    const PcxPicture real = ReadPcx(ReadBytes(folder / name));
    ASSERT_TRUE(real.accepted) << name;
    // The PPM carries colours but no palette, so the tool may number the entries differently from
    // the original. That is why Rgb() is compared and not the plane.
    const PcxPicture made = Convert("in.ppm", PlainPpm(real.width, real.height, real.Rgb()));
    EXPECT_EQ(made.Rgb(), real.Rgb()) << name;
    // These bytes are maker, version, encoding and depth, the window, the planes, the bytes per
    // line and the low byte of the palette kind. Other header bytes may differ without failing.
    for (size_t offset : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 65, 66, 67, 68}) {
      EXPECT_EQ(made.file[offset], real.file[offset]) << name << " byte " << offset;
    }
  }
}

}  // namespace
}  // namespace sirvane::testing
