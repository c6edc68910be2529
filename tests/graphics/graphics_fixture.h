// Runs graphics command lines in-process on a fresh machine and reads the screen back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/arguments.h"
#include "engine/runtime.h"
#include "graphics/video_setup.h"
#include "interpreter/command_table.h"
#include "platform/host_link.h"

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

  GraphicsTest() : machine_(Options(), &host), rt(machine_) {
    SetUpVideo(rt);
    Fill(kUntouched);
  }
  ~GraphicsTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // One script line as the main loop runs it: the per-line resets, then the command body.
  void Run(const std::string& line) {
    rt.script.LineBuffer = line;
    rt.args.ArgumentCursor = 0;
    ReadFirstWord(rt, rt.script.CommandWord);
    rt.script.LineHandled = 0;
    rt.script.LineError = 0;
    rt.drawing.FillPattern = 0;
    rt.drawing.Rotation = 0;
    rt.drawing.TopFaceFill = 0;
    const int16_t command = LookUpCommand(rt.script.CommandWord);
    ASSERT_LT(command, kCommandCount) << line;
    CommandBody body = rt.bodies.commands[static_cast<size_t>(command)];
    ASSERT_NE(body, nullptr) << line;
    body(rt);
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
    std::ofstream(folder_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A folder in the show folder, where a script may name a file.
  void MakeFolder(const std::string& name) { std::filesystem::create_directory(folder_ / name); }

  TextHost host;
  std::ostringstream out, err;

 private:
  MachineOptions Options() {
    std::random_device rd;
    do {
      folder_ = std::filesystem::temp_directory_path() / ("sirvane-graphics-" + std::to_string(rd()));
    } while (!std::filesystem::create_directory(folder_));
    MachineOptions options;
    options.showFolder = folder_;
    options.standardOutput = &out;
    options.standardError = &err;
    return options;
  }

  std::filesystem::path folder_;
  Machine machine_;

 public:
  Runtime rt;
};

}  // namespace sirvane::testing
