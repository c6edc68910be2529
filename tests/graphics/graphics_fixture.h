// Runs graphics command lines in-process on a fresh machine and reads the screen back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drawing_state.h"
#include "graphics/video_setup.h"
#include "interpreter/command_table.h"
#include "interpreter/runtime.h"
#include "platform/host_link.h"
#include "support/command_line_runner.h"
#include "support/scratch_folder.h"
#include "support/show_options.h"

namespace sirvane::testing {

// Keeps the texts the show draws, as a transcript would.
class TextHost : public HostLink {
 public:
  std::vector<std::pair<std::string, std::string>> texts;  // command word, text
  void Reached(Machine&, ShowTime) override {}
  void OnText(ShowTime, std::string_view word, std::string_view text) override {
    texts.emplace_back(std::string(word), std::string(text));
  }
};

class GraphicsTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kUntouched = 77;  // the screen's colour before a command draws

  GraphicsTest() : machine_(ShowOptions(folder_, out, err), &host), rt(machine_) {
    SetUpVideo(rt);
    Fill(kUntouched);
  }

  // One script line as the main loop runs it: the per-line resets, then the command body.
  void Run(const std::string& line) {
    RunCommandOfLine(rt, line);
    const int16_t command = LookUpCommand(rt.script.CommandWord);
    ASSERT_LT(command, kCommandCount) << line;
    ASSERT_NE(rt.bodies.commands[static_cast<size_t>(command)], nullptr) << line;
    EXPECT_EQ(rt.script.LineHandled, 1) << line;
  }

  VideoState& Video() { return machine_.Video(); }
  uint8_t Pixel(int x, int y) { return Video().segment[static_cast<size_t>(y * 320 + x)]; }
  void Fill(uint8_t colour) { std::fill_n(Video().segment.begin(), 64000, colour); }
  std::vector<uint8_t> Screen() { return {Video().segment.begin(), Video().segment.begin() + 64000}; }

  // Pixels of the box (x1, y1)-(x2, y2), corners included, that are not `colour`.
  int CountOther(int x1, int y1, int x2, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) != colour;
    return n;
  }

  // A file in the show folder.
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    folder_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  // A folder in the show folder, where a script may name a file.
  void MakeFolder(const std::string& name) { folder_.MakeFolder(name); }

  TextHost host;
  std::ostringstream out, err;

 private:
  ScratchFolder folder_;
  Machine machine_;

 public:
  Runtime rt;
};

}  // namespace sirvane::testing
