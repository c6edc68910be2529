/*
 * Runs script commands and timer ticks against a recording host and turns the recorded times into
 * tick numbers. The constructor's tick vector notes each interrupt's time and then calls the sound
 * code's handler. `TickOf` and `LastTickPeriod` depend on that list, so they see only ticks the
 * machine has really taken.
 */
#include "sound_fixture.h"

#include <algorithm>

#include "interpreter/command_table.h"
#include "sound/tick_handler.h"
#include "support/command_line_runner.h"

namespace sirvane::testing {

namespace {

MachineOptions OptionsFor(const std::filesystem::path& folder) {
  MachineOptions options;
  options.showFolder = folder;
  return options;
}

}  // namespace

SoundTest::SoundTest() : machine(OptionsFor(folder), &host), rt(machine) {
  machine.SetTickVector([this] {
    // The time is noted before the handler runs, so the writes it makes are never earlier than
    // their own tick.
    tickTimes.push_back(machine.Now());
    TickHandler(rt);
  });
}

SoundTest::~SoundTest() = default;

void SoundTest::WriteFile(const std::string& name, const std::string& bytes) const { scratch.Write(name, bytes); }

void SoundTest::RunLine(const std::string& line) {
  RunCommandOfLine(rt, line);
  // Checked after the run because the run fills in `CommandWord`. A failure leaves only this
  // function, and the test goes on.
  ASSERT_LT(LookUpCommand(rt.script.CommandWord), kCommandCount) << line;
}

void SoundTest::RunTicks(size_t count) {
  const size_t target = tickTimes.size() + count;
  while (tickTimes.size() < target) machine.Idle();
}

size_t SoundTest::TickOf(ShowTime t) const {
  const auto after = std::upper_bound(tickTimes.begin(), tickTimes.end(), t);
  // A time equal to a tick belongs to that tick. Before the first tick the result wraps to the
  // largest `size_t`, and the callers' + 1 brings it back to 0.
  return static_cast<size_t>(after - tickTimes.begin()) - 1;
}

std::vector<FmWrite> SoundTest::WritesOf(uint8_t reg) const {
  std::vector<FmWrite> found;
  for (const FmWrite& w : host.fmWrites)
    if (w.reg == reg) found.push_back(w);
  return found;
}

uint32_t SoundTest::LastTickPeriod() const {
  const size_t n = tickTimes.size();
  return n < 2 ? 0 : static_cast<uint32_t>((tickTimes[n - 1] - tickTimes[n - 2]) / kUnitsPerInputTick);
}

}  // namespace sirvane::testing
