// A fresh machine and runtime for sound tests, recording FM writes and tick times, and song bytes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "interpreter/runtime.h"
#include "platform/machine.h"
#include "support/cmf_file.h"
#include "support/recording_host.h"
#include "support/scratch_folder.h"

namespace sirvane::testing {

class SoundTest : public ::testing::Test {
 protected:
  SoundTest();
  ~SoundTest() override;

  // Writes a file into the show folder.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  // Runs one command line through its command body, as the main loop dispatches it.
  void RunLine(const std::string& line);
  // Idles until `count` more timer interrupts have been taken.
  void RunTicks(size_t count);
  // Index of the tick during which `t` fell (ticks counted from the start of the test).
  size_t TickOf(ShowTime t) const;
  // Writes of one register on either bank, in order.
  std::vector<FmWrite> WritesOf(uint8_t reg) const;
  void ClearWrites() { host.fmWrites.clear(); }
  // Interval between the last two interrupts, in timer input ticks.
  uint32_t LastTickPeriod() const;

  ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.Path();
  RecordingHost host;
  Machine machine;
  Runtime rt;
  std::vector<ShowTime> tickTimes;
};

}  // namespace sirvane::testing
