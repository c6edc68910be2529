// sirvane-pcx and palettes: an indexed PNG's own indices, the 16 standard colours kept in
// entries 0-15, and a warning when a picture's own colours take those entries.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <sstream>

#include "pcx/standard_colours.h"
#include "pcx/tool.h"
#include "tools/pcx_reading.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Rows are handed over packed, one index byte per pixel, since the stride argument is 0. The
// colour map size comes from rgb, three bytes an entry, so 768 bytes give 256 entries.
std::string IndexedPng(int width, int height, const std::vector<uint8_t>& indices, const std::vector<uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(rgb.size() / 3);
  png_alloc_size_t size = 0;
  // With no buffer, libpng only works out the byte count and puts it in size. The second call
  // needs a buffer of that length and the same image, indices and colour map.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), 0, rgb.data()));
  std::string png(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), 0, rgb.data()));
  return png;
}

// Packs three palette bytes as 0xRRGGBB, the form StandardColours() is compared in; entry 14
// starts at byte 42.
uint32_t Entry(const PcxPicture& p, int i) {
  const size_t at = static_cast<size_t>(i) * 3;
  return uint32_t{p.palette[at]} << 16 | uint32_t{p.palette[at + 1]} << 8 | p.palette[at + 2];
}

TEST(PcxPalette, AnIndexedPngKeepsItsIndicesAndPaletteWithAWarningForEntries0To15) {
  std::vector<uint8_t> rgb;
  // The red byte equals the entry number, so no two entries are alike, and a tool that merged or
  // reordered entries would fail the comparisons below.
  for (int i = 0; i < 256; ++i) rgb.insert(rgb.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)});
  // Index 3 occurs twice and before 0, yet the warning must read "0, 3": each entry once, in
  // rising order. 17 lies just above the standard entries and must not be named.
  const std::vector<uint8_t> indices = {200, 201, 3, 200, 17, 0, 255, 3};
  ToolFolder folder;
  folder.Write("in.png", IndexedPng(4, 2, indices, rgb));
  const ToolResult result = folder.Run(tools::RunPcxTool, "in.png", "out.pcx");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("sirvane-pcx: "), std::string::npos);
  EXPECT_NE(result.err.find("in.png: warning: palette entries 0, 3 hold the picture's own colours"), std::string::npos)
      << result.err;
  const PcxPicture pcx = ReadPcx(folder.Read("out.pcx"));
  ASSERT_TRUE(pcx.accepted);
  EXPECT_EQ(pcx.plane, (std::vector<uint8_t>{200, 201, 3, 200, 17, 0, 255, 3}));  // 4 bytes a line: even already
  // All 256 entries are compared, including those no pixel uses.
  EXPECT_EQ(std::vector<uint8_t>(pcx.palette.begin(), pcx.palette.end()), rgb);
}

TEST(PcxPalette, StandardColoursKeepEntries0To15AndThePictureTakesTheRest) {
  std::vector<uint32_t> pixels;
  // The products give about 600 different colours, far more than the 240 entries left beside the
  // standard ones, so the picture has to be quantised.
  for (int i = 0; i < 600; ++i) pixels.push_back(static_cast<uint32_t>(i * 0x010203 % 0xFFFFFF));
  pixels[0] = 0x0000AA;  // the standard blue, entry 1
  pixels[1] = 0xFFFF55;  // the standard yellow, entry 14
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--standard-colours"}, std::vector<std::string>{"--standard-colours", "--dither"}}) {
    ToolFolder folder;
    folder.Write("in.ppm", PlainPpm(30, 20, pixels));
    // The arguments are built by hand because ToolFolder::Run passes just the input, "-o" and the
    // output, with no room for options.
    std::vector<std::string> args = {(folder.Path() / "in.ppm").string(), "-o", (folder.Path() / "out.pcx").string()};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunPcxTool(args, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "no warning: entries 0-15 hold the standard colours";
    const PcxPicture pcx = ReadPcx(folder.Read("out.pcx"));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Entry(pcx, i), tools::StandardColours()[static_cast<size_t>(i)]) << i;
    // The first two pixels equal standard colours exactly, so they must land on entries 1 and 14
    // even when dithering is on.
    EXPECT_EQ(pcx.plane[0], 1);
    EXPECT_EQ(pcx.plane[1], 14);
  }
}

// A .pix source fixes its entry numbers itself, so --standard-colours is refused with status 1,
// and no output file may be left behind.
TEST(PcxPalette, PixelArtNamesItsOwnEntries) {
  ToolFolder folder;
  folder.Write("in.pix", "size 1 1\ncolour . 0 0 0 0\n");
  std::ostringstream out, err;
  EXPECT_EQ(tools::RunPcxTool(
                {(folder.Path() / "in.pix").string(), "-o", (folder.Path() / "out.pcx").string(), "--standard-colours"},
                out, err),
            1);
  EXPECT_NE(err.str().find("pixel art names its own palette entries"), std::string::npos) << err.str();
  EXPECT_FALSE(folder.Exists("out.pcx"));
}

}  // namespace
}  // namespace sirvane::testing
