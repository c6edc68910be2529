#include "sound_fixture.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/arguments.h"
#include "interpreter/command_table.h"
#include "sound/tick_handler.h"

namespace sirvane::testing {

namespace {

std::filesystem::path FreshFolder() {
  std::random_device rd;
  for (;;) {
    auto candidate = std::filesystem::temp_directory_path() / ("sirvane-sound-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
}

MachineOptions OptionsFor(const std::filesystem::path& folder) {
  MachineOptions options;
  options.showFolder = folder;
  return options;
}

void PutWord(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

std::string MakeSong(const std::vector<Instrument>& instruments, const std::vector<uint8_t>& stream,
                     uint16_t ticksPerSecond) {
  std::string bytes(40, '\0');
  bytes.replace(0, 4, "CTMF");
  PutWord(bytes, 4, 0x0101);
  PutWord(bytes, 6, 40);
  PutWord(bytes, 8, static_cast<uint16_t>(40 + 16 * instruments.size()));
  PutWord(bytes, 10, 48);
  PutWord(bytes, 12, ticksPerSecond);
  PutWord(bytes, 36, static_cast<uint16_t>(instruments.size()));
  for (const Instrument& record : instruments) bytes.append(record.begin(), record.end());
  bytes.append(stream.begin(), stream.end());
  return bytes;
}

Instrument MakeInstrument(std::initializer_list<std::pair<int, uint8_t>> bytes, uint8_t fill) {
  Instrument record;
  record.fill(fill);
  for (const auto& [index, value] : bytes) record[static_cast<size_t>(index)] = value;
  return record;
}

SoundTest::SoundTest() : folder(FreshFolder()), machine(OptionsFor(folder), &host), rt(machine) {
  machine.SetTickVector([this] {
    tickTimes.push_back(machine.Now());
    TickHandler(rt);
  });
}

SoundTest::~SoundTest() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void SoundTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

void SoundTest::RunLine(const std::string& line) {
  rt.script.LineBuffer = line;
  rt.script.LineHandled = 0;
  rt.args.ArgumentCursor = 0;
  ReadFirstWord(rt, rt.script.CommandWord);
  const int16_t command = LookUpCommand(rt.script.CommandWord);
  ASSERT_LT(command, kCommandCount) << line;
  if (CommandBody body = rt.bodies.commands[static_cast<size_t>(command)]) body(rt);
}

void SoundTest::RunTicks(size_t count) {
  const size_t target = tickTimes.size() + count;
  while (tickTimes.size() < target) machine.Idle();
}

size_t SoundTest::TickOf(ShowTime t) const {
  const auto after = std::upper_bound(tickTimes.begin(), tickTimes.end(), t);
  return static_cast<size_t>(after - tickTimes.begin()) - 1;
}

std::vector<FmWrite> SoundTest::WritesOf(uint8_t reg) const {
  std::vector<FmWrite> found;
  for (const FmWrite& w : host.writes)
    if (w.reg == reg) found.push_back(w);
  return found;
}

uint32_t SoundTest::LastTickPeriod() const {
  const size_t n = tickTimes.size();
  return n < 2 ? 0 : static_cast<uint32_t>((tickTimes[n - 1] - tickTimes[n - 2]) / kUnitsPerInputTick);
}

}  // namespace sirvane::testing
