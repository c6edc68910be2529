#include "kar/handler_time.h"

#include <algorithm>
#include <array>

#include "kar/rhythm_section.h"

namespace sirvane::tools {

namespace {

// One register write: 31 and 51 counted pauses at a million passes a second, and two port writes.
constexpr double kWriteSeconds = 84e-6;
constexpr int kTomTom = kFirstRhythmChannel + 2;

// The register writes of one event, as the driver makes them.
class WriteCounter {
 public:
  WriteCounter(const Song& song, bool rhythm) : song_(song), rhythm_(rhythm) {}

  int Writes(const SongEvent& event) {
    const uint8_t kind = event.bytes[0] & 0xF0;
    const int channel = event.bytes[0] & 0x0F;
    const bool percussion = rhythm_ && channel >= 6;
    switch (kind) {
      case 0xC0:
        program_[static_cast<size_t>(channel)] = event.bytes[1];
        if (!percussion) return 26;                     // both banks: 0xBD, 0x08 and 11 registers
        if (channel == kFirstRhythmChannel) return 32;  // both halves
        return channel > kFirstRhythmChannel ? 16 : 0;
      case 0x90: {
        const bool on = event.bytes[2] > 0;
        if (percussion) return !on ? 1 : channel == kFirstRhythmChannel ? 4 : channel == kTomTom ? 6 : 2;
        return on ? 3 + (AddsBothOperators(channel) ? 1 : 0) : 2;
      }
      case 0xB0:
        if (event.bytes[1] == kRhythmController) return 1;
        return event.bytes[1] == kShiftUpController || event.bytes[1] == kShiftDownController ? 3 : 0;
      default: return 0;
    }
  }

 private:
  // The modulator's level is written with the carrier's when the instrument has no feedback.
  bool AddsBothOperators(int channel) const {
    const size_t program = program_[static_cast<size_t>(channel)] & 0x0F;
    return program < song_.instruments.size() && (song_.instruments[program].registers[10] & 0x0E) == 0;
  }

  const Song& song_;
  bool rhythm_;
  std::array<uint8_t, kChannelCount> program_{};
};

}  // namespace

uint32_t PlayedTick(const std::vector<uint32_t>& playedTicks, uint32_t meant) {
  if (playedTicks.empty()) return meant;
  if (meant < playedTicks.size()) return playedTicks[meant];
  return playedTicks.back() + (meant - static_cast<uint32_t>(playedTicks.size() - 1));
}

std::vector<uint32_t> FitEventsToHandler(Song& song, double tickSeconds, bool rhythm) {
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const SongEvent& a, const SongEvent& b) { return a.tick < b.tick; });
  size_t next = 0;               // the first event not yet placed
  uint32_t given = 0;            // interrupts given to the handler so far
  double busyUntil = 0;          // when the handler's last run ends
  bool latched = false;          // an interrupt waits for the run to end
  std::vector<uint32_t> played;  // by the tick meant
  WriteCounter writes(song, rhythm);
  const auto run = [&](double at, uint32_t interrupt) {
    while (played.size() < interrupt) played.push_back(given);
    // Interrupt `interrupt` (counted from 1) plays the events meant for tick interrupt - 1 and before.
    double work = 0;
    for (; next < song.events.size() && song.events[next].tick + 1 <= interrupt; ++next) {
      work += writes.Writes(song.events[next]) * kWriteSeconds;
      song.events[next].tick = given;
    }
    ++given;
    busyUntil = at + work;
  };
  for (uint32_t interrupt = 1; next < song.events.size(); ++interrupt) {
    const double due = interrupt * tickSeconds;
    if (latched && busyUntil <= due) {
      latched = false;
      run(busyUntil, interrupt - 1);
    }
    if (due >= busyUntil) {
      run(due, interrupt);
    } else {
      latched = true;  // one interrupt waits; more in the same run are lost
    }
  }
  song.endTick = std::max(PlayedTick(played, song.endTick), given);
  return played;
}

}  // namespace sirvane::tools
