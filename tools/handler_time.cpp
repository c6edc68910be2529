#include "handler_time.h"

#include <algorithm>
#include <cmath>

namespace sirvane::tools {

namespace {

// One register write: 31 and 51 counted pauses at a million passes a second, and two port writes.
constexpr double kWriteSeconds = 84e-6;
constexpr int kFirstRhythmChannel = 11;

int Writes(const SongEvent& event, bool rhythm) {
  const uint8_t kind = event.bytes[0] & 0xF0;
  const int channel = event.bytes[0] & 0x0F;
  const bool percussion = rhythm && channel >= 6;
  if (kind == 0xC0) {
    if (!percussion) return 26;          // both banks: 0xBD, 0x08 and 11 instrument registers
    if (channel == kFirstRhythmChannel) return 32;  // both halves
    return channel > kFirstRhythmChannel ? 16 : 0;
  }
  if (kind == 0x90) {
    const bool on = event.bytes.size() > 2 && event.bytes[2] > 0;
    if (percussion) return !on ? 1 : channel == kFirstRhythmChannel ? 4 : channel == 13 ? 6 : 2;
    return on ? 4 : 2;  // a note on writes the modulator level too when its instrument adds both operators
  }
  if (kind == 0xB0) return event.bytes.size() > 1 && event.bytes[1] >= 0x67 && event.bytes[1] <= 0x69 ? 3 : 0;
  return 0;
}

}  // namespace

double HandlerSeconds(const SongEvent& event, bool rhythm) { return Writes(event, rhythm) * kWriteSeconds; }

uint32_t PlayedTick(const std::vector<uint32_t>& playedTicks, uint32_t meant) {
  if (playedTicks.empty()) return meant;
  if (meant < playedTicks.size()) return playedTicks[meant];
  return playedTicks.back() + (meant - static_cast<uint32_t>(playedTicks.size() - 1));
}

std::vector<uint32_t> FitEventsToHandler(Song& song, double tickSeconds, bool rhythm) {
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const SongEvent& a, const SongEvent& b) { return a.tick < b.tick; });
  size_t next = 0;           // the first event not yet placed
  uint32_t given = 0;        // interrupts given to the handler so far
  double busyUntil = 0;      // when the handler's last run ends
  bool latched = false;      // an interrupt waits for the run to end
  std::vector<uint32_t> played;  // by the tick meant
  const auto run = [&](double at, uint32_t interrupt) {
    while (played.size() < interrupt) played.push_back(given);
    // Interrupt `interrupt` (counted from 1) plays the events meant for tick interrupt - 1 and before.
    double work = 0;
    for (; next < song.events.size() && song.events[next].tick + 1 <= interrupt; ++next) {
      work += HandlerSeconds(song.events[next], rhythm);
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
