// Graphics command scripts run headless: the screenshot, the transcript and the messages.
#include <gtest/gtest.h>

#include <fstream>

#include "capture/screen_image.h"
#include "graphics/pcx_loader.h"
#include "graphics/video_setup.h"
#include "interpreter/runtime.h"
#include "support/screenshot.h"
#include "support/sirvane_run.h"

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

// Each command's picture, probed at a few pixels (colour indexes of the standard palette).
TEST(GraphicsCommands, EachCommandOnTheScreenshot) {
  struct Probe {
    int x, y, colour;
  };
  struct Case {
    const char* script;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"box 'red' 10,10,40,20,1", {{30, 20, 4}, {51, 20, 0}}},
      {"box 'red' 10,10,40,20,0", {{10, 20, 4}, {30, 20, 0}}},
      {"box 'magenta2' 10,10,40,20,3", {{10, 10, 5}, {11, 10, 4}, {10, 11, 4}}},    // mixed: red and magenta
      {"roundbox 'white' 10,50,90,40,1", {{10, 50, 0}, {10, 70, 7}, {55, 70, 7}}},  // radius 6
      {"circle 'blue' 150,30,15,0", {{165, 30, 1}, {150, 30, 0}}},
      {"ellipse 'green' 150,30,30,10,1", {{175, 30, 2}, {150, 41, 0}}},
      {"box3d 'red' 'green' 'cyan' 150,80,40,30,20,45,1,1,1", {{170, 80, 0}, {170, 95, 4}, {190, 95, 0}}},
      {"box3d 'red' 'green' 'cyan' 150,80,40,30,20,45,1,1,2", {{170, 80, 3}}},
      {"spray 'dots' 'red' 10,10,0,0,3,0", {{10, 10, 4}, {11, 10, 0}}},
      {"print1 8,8 'A' 'red' 'blue' 0,14", {{8, 8, 1}, {11, 10, 4}, {8, 22, 0}}},
      {"print1 8,8 'A' 'red' 'blue' 3,11", {{8, 10, 0}, {8, 11, 1}, {8, 19, 0}}},
      {"print2 8,8 'A' 'red' 'blue' 0,14", {{14, 12, 4}, {15, 12, 0}, {8, 9, 0}}},
      {"print4z 0,0 'A' 'red' 'blue'", {{12, 8, 4}, {13, 8, 0}, {0, 52, 1}}},
      {"print1m 0,60,200,60 'A' 'red' 'blue'", {{198, 60, 1}, {201, 62, 4}, {197, 60, 0}}},
      {"print2m 100,100,100,0 'A' 'red' 'blue'", {{100, 0, 0}, {100, 2, 1}, {100, 31, 0}}},
      {"set color 'lightred'\nline 0,5,319,5", {{100, 5, 12}}},
      {"box 'red' 0,0,319,199,1\ncls", {{100, 100, 0}}},
  };
  for (const Case& c : cases) {
    const Show show(std::string(c.script) + "\nend\n");
    ASSERT_EQ(show.result.status, 0) << c.script << show.result.err;
    ASSERT_EQ(show.shot.width, 320) << c.script;
    for (const Probe& p : c.probes) {
      EXPECT_EQ(show.shot.At(p.x, p.y), DefaultColour(p.colour)) << c.script << " at " << p.x << "," << p.y;
    }
  }
}

// The arc through (100, 100), (140, 100) and (120, 120) runs counter-clockwise on the screen
// from the first point to the third: the lower-left quarter of the circle about (120, 100).
TEST(GraphicsCommands, ArcWithTheFirstTwoPointsOnOneRow) {
  const Show show("arc 'yellow' 100,100,140,100,120,120\nend\n");
  ASSERT_EQ(show.result.status, 0) << show.result.err;
  ASSERT_EQ(show.shot.width, 320);
  int lowerLeft = 0, elsewhere = 0;
  for (int y = 70; y < 130; ++y) {
    for (int x = 90; x < 150; ++x) {
      if (show.shot.At(x, y) != DefaultColour(14)) continue;
      (x <= 121 && y >= 99 ? lowerLeft : elsewhere) += 1;
    }
  }
  EXPECT_GT(lowerLeft, 20);
  EXPECT_EQ(elsewhere, 0);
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
  const std::string bytes = ReadWholeFile(source);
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
