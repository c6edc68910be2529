// Graphics command scripts run headless: the screenshot, the transcript and the messages.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/runtime.h"
#include "graphics/pcx_loader.h"
#include "graphics/video_setup.h"
#include "graphics_screenshot.h"
#include "host/screen_image.h"
#include "sirvane_run.h"

namespace sirvane::testing {
namespace {

struct Show {
  ScratchFolder folder;
  RunResult result;
  Screenshot shot;

  explicit Show(const std::string& script, const std::vector<std::string>& extra = {}) {
    folder.Write("show.qap", script);
    std::vector<std::string> args = {"--headless", "--screenshot", "end:end.png", "--transcript", "t.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("show.qap");
    Run(args);
  }
  Show(const std::string& script, const std::string& fileName, const std::string& bytes) {
    folder.Write(fileName, bytes);
    folder.Write("show.qap", script);
    Run({"--headless", "--screenshot", "end:end.png", "--transcript", "t.txt", "show.qap"});
  }
  void Run(const std::vector<std::string>& args) {
    result = RunSirvane(args, folder.Path());
    shot = ReadScreenshot(folder.Path() / "end.png");
  }
};

TEST(GraphicsCommands, ShapesOnTheScreenshot) {
  const Show show(
      "box 'red' 10,10,40,20,1\n"
      "box 'orange' 60,10,40,20,7\n"
      "circle 'blue' 150,30,15,1\n"
      "roundbox 'white' 10,50,90,40,0\n"
      "box3d 'red' 'green' 'cyan' 150,80,40,30,20,45,1,1,1\n"
      "line 0,199,319,199\n"
      "end\n");
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  ASSERT_EQ(show.shot.width, 320);
  EXPECT_EQ(show.shot.At(30, 20), DefaultColour(4));
  const auto a = show.shot.At(70, 15), b = show.shot.At(71, 15);
  EXPECT_TRUE((a == DefaultColour(14) && b == DefaultColour(4)) || (a == DefaultColour(4) && b == DefaultColour(14)));
  EXPECT_EQ(show.shot.At(150, 30), DefaultColour(1));
  EXPECT_EQ(show.shot.At(10, 50), DefaultColour(0));  // the rounded corner leaves the black
  EXPECT_EQ(show.shot.At(10, 70), DefaultColour(7));
  EXPECT_EQ(show.shot.At(170, 80), DefaultColour(0));  // black edges over three solid faces
  EXPECT_EQ(show.shot.At(170, 95), DefaultColour(4));
  EXPECT_EQ(show.shot.At(160, 199), DefaultColour(0));  // "box3d" left the drawing colour black
}

TEST(GraphicsCommands, ASprayIsTheSameWhereverItIsRun) {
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
  EXPECT_GT(lit, 500);
}

TEST(GraphicsCommands, PrintedTextsGoToTheTranscript) {
  const Show show(
      "print1 0, 0 'one' 'white' 'black' 0, 14\n"
      "print2z 0, 20 'two' 'white' 'black'\n"
      "print1m 0, 60, 200, 60 'three\\' 'red' 'black'\n"
      "prints 'none'\n"
      "print 'four'\n"
      "end\n");
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  std::istringstream lines(show.folder.Read("t.txt"));
  std::vector<std::string> words, texts;
  for (std::string line; std::getline(lines, line);) {
    const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    words.push_back(line.substr(tab1 + 1, tab2 - tab1 - 1));
    texts.push_back(line.substr(tab2 + 1));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"print1", "print2z", "print1m", "print"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three\\\\", "four"}));
  ASSERT_EQ(show.shot.width, 320);
  EXPECT_EQ(show.shot.At(198, 64), DefaultColour(0));  // erased behind the slide's last step
}

TEST(GraphicsCommands, DrawEndsTheScriptWithTheObjectNameError) {
  const Show show("box 'red' 0,0,10,10,1\ndraw 'button' 'red' 10,10,1\nbox 'blue' 0,0,10,10,1\n");
  EXPECT_EQ(show.result.out.find("object name error on line 2 ("), 0u) << show.result.out;
  ASSERT_EQ(show.shot.width, 320);
  EXPECT_EQ(show.shot.At(5, 5), DefaultColour(4));
}

TEST(GraphicsCommands, LoadfontReportsAMissingFile) {
  const Show show("loadfont 'nofont.fon'\nend\n");
  EXPECT_EQ(show.result.status, 0);
  EXPECT_EQ(show.result.out, "Error opening nofont.fon. \n");
}

TEST(GraphicsCommands, LoadpcxShowsThePictureInItsPalette) {
  const auto source = std::filesystem::path(SIRVANE_TESTDATA_DIR) / "pcx" / "allegro__mysha.pcx";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << "no test data at " << source;
  std::ifstream in(source, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Show show("set scale 2 2\nloadpcx 'Mysha.PCX' 100,50,320,200,9\nend\n", "mysha.pcx", bytes);
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  ASSERT_EQ(show.shot.width, 320);

  Machine machine;
  Runtime rt(machine);
  SetUpVideo(rt);
  const std::vector<uint8_t> file(bytes.begin(), bytes.end());
  ASSERT_TRUE(LoadPcx(rt, file, {100 + 320 * 50, 320, 200, 2, 2}));
  const RgbImage expected = RenderScreen(machine.Video());
  EXPECT_EQ(show.shot.rgb, expected.rgb);
  EXPECT_EQ(show.shot.At(99, 50), DefaultColour(0));  // left of the reduced picture: untouched
}

}  // namespace
}  // namespace sirvane::testing
