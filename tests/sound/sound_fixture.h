// A fresh machine and runtime for sound tests, recording FM writes and tick times, and song bytes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "language/runtime.h"
#include "platform/machine.h"

namespace sirvane::testing {

struct FmWrite {
  ShowTime time;
  int bank;
  uint8_t reg;
  uint8_t value;
};

class RecordingHost : public HostLink {
 public:
  void Reached(Machine&, ShowTime) override {}
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) override {
    writes.push_back({now, bank, reg, value});
  }
  std::vector<FmWrite> writes;
};

// The 16 bytes of one instrument record.
using Instrument = std::array<uint8_t, 16>;

// A CMF file: a 40-byte header, the instrument records, then the event stream (whose first
// byte is the delay before the first event).
std::string MakeSong(const std::vector<Instrument>& instruments, const std::vector<uint8_t>& stream,
                     uint16_t ticksPerSecond = 96);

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
  void ClearWrites() { host.writes.clear(); }
  // Interval between the last two interrupts, in timer input ticks.
  uint32_t LastTickPeriod() const;

  std::filesystem::path folder;
  RecordingHost host;
  Machine machine;
  Runtime rt;
  std::vector<ShowTime> tickTimes;
};

// An instrument whose every byte is `fill`, except the listed ones.
Instrument MakeInstrument(std::initializer_list<std::pair<int, uint8_t>> bytes, uint8_t fill = 0);

}  // namespace sirvane::testing
