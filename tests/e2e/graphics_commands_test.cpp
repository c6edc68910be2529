// Graphics command scripts run headless, where the screenshot is checked as a whole (each
// command's picture at a few pixels, its transcript and messages are show cases in tests/shows/).
#include <gtest/gtest.h>

#include <filesystem>

#include "capture/screen_image.h"
#include "graphics/pcx_loader.h"
#include "graphics/video_setup.h"
#include "interpreter/runtime.h"
#include "support/screenshot.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// A script run to its end, with the screenshot of its last frame; a file beside it if named.
struct Show {
  ScratchFolder folder;
  RunResult result;
  Screenshot shot;

  explicit Show(const std::string& script, const std::string& fileName = "", const std::string& bytes = "") {
    if (!fileName.empty()) folder.Write(fileName, bytes);
    folder.Write("show.qap", script);
    result = RunSirvane({"--headless", "--screenshot", "end:end.png", "show.qap"}, folder.Path());
    shot = ReadScreenshot(folder.Path() / "end.png");
  }
};

// The arc through (100, 100), (140, 100) and (120, 120) runs counter-clockwise on the screen
// from the first point to the third: the lower-left quarter of the circle about (120, 100).
TEST(GraphicsCommands, ArcWithTheFirstTwoPointsOnOneRow) {
  const Show show("arc 'yellow' 100,100,140,100,120,120\nend\n");
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  ASSERT_EQ(show.shot.width, 320);
  int lowerLeft = 0, elsewhere = 0;
  // The window holds the full circle of radius 20 (x 100 to 140, y 80 to 120), so an arc drawn
  // along the wrong quarter is counted as elsewhere. The limits 121 and 99 leave one pixel of
  // slack about the centre.
  for (int y = 70; y < 130; ++y) {
    for (int x = 90; x < 150; ++x) {
      if (show.shot.At(x, y) != DefaultColour(14)) continue;
      (x <= 121 && y >= 99 ? lowerLeft : elsewhere) += 1;
    }
  }
  // A quarter of this circle is about 31 pixels long; 20 leaves room for how it is rasterized.
  EXPECT_GT(lowerLeft, 20);
  EXPECT_EQ(elsewhere, 0);
}

TEST(GraphicsCommands, ASprayIsTheSameWhereverItIsRun) {
  // The two sprays differ only in x, by 160, so the halves of the screen must match pixel for
  // pixel. A pattern that depended on the position, or on the spray before it, would fail.
  const Show show(
      "spray 'balls' 'yellow' 10,10,100,80,60,1\n"
      "spray 'balls' 'yellow' 170,10,100,80,60,1\n"
      "end\n");
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  ASSERT_EQ(show.shot.width, 320);
  int lit = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 160; ++x) {
      ASSERT_EQ(show.shot.At(x, y), show.shot.At(x + 160, y)) << x << "," << y;
      lit += show.shot.At(x, y) == DefaultColour(14);
    }
  }
  // Two empty halves would match as well, so enough yellow is required.
  EXPECT_GT(lit, 500);
}

TEST(GraphicsCommands, LoadpcxShowsThePictureInItsPalette) {
  const auto source = std::filesystem::path(SIRVANE_TESTDATA_DIR) / "pcx" / "allegro__mysha.pcx";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << "no test data at " << source;
  const std::string bytes = ReadWholeFile(source);
  // The script spells the name in another case than the file on disk, so this also covers finding
  // files regardless of case.
  const Show show("set scale 2 2\nloadpcx 'Mysha.PCX' 100,50,320,200,9\nend\n", "mysha.pcx", bytes);
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  ASSERT_EQ(show.shot.width, 320);

  // The expected picture is made in this process by calling the loader directly, then compared
  // with the program's screenshot as a whole, palette included.
  Machine machine;
  Runtime rt(machine);
  SetUpVideo(rt);
  const std::vector<uint8_t> file(bytes.begin(), bytes.end());
  // The offset is that of pixel (100, 50) on a screen 320 wide: 100 + 320 * 50 = 16100. The size
  // and the scale of 2 by 2 repeat the script's values and must change with them.
  ASSERT_TRUE(LoadPcx(rt, file, {100 + 320 * 50, 320, 200, 2, 2}));
  const RgbImage expected = RenderScreen(machine.Video());
  EXPECT_EQ(show.shot.rgb, expected.rgb);
  EXPECT_EQ(show.shot.At(99, 50), DefaultColour(0));  // left of the reduced picture: untouched
}

}  // namespace
}  // namespace sirvane::testing
