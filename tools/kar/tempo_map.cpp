/*
 * Turns tempo events into stretches of constant pulse length, each stored with its first pulse and
 * the seconds reached there. The constructor builds them in one pass, timing each change from the
 * one before, so the events must come in pulse order. Seconds() then finds the stretch holding a
 * pulse and counts on from its start.
 */
#include "kar/tempo_map.h"

#include <algorithm>

namespace sirvane::tools {

namespace {

constexpr uint8_t kSetTempo = 0x51;
constexpr double kDefaultMicrosecondsPerQuarter = 500000;  // 120 beats a minute

}  // namespace

TempoMap::TempoMap(const MidiFile& song, std::vector<std::string>& warnings) {
  if (song.smpte) {
    changes_.push_back({0, 0, 1.0 / song.division});
    return;  // time-code divisions count real time: tempo events do not change it
  }
  const double quarter = 1e-6 / song.division;
  changes_.push_back({0, 0, kDefaultMicrosecondsPerQuarter * quarter});
  int zeroTempos = 0;
  for (const MidiEvent& event : song.events) {
    if (event.kind != MidiEventKind::kMeta || event.status != kSetTempo || event.data.size() < 3) continue;
    const uint32_t microseconds = (event.data[0] << 16) | (event.data[1] << 8) | event.data[2];
    if (microseconds == 0) {
      ++zeroTempos;
      continue;
    }
    const Change& last = changes_.back();
    const double at = last.seconds + static_cast<double>(event.pulse - last.pulse) * last.secondsPerPulse;
    // `last` refers into the vector, so `at` has to be worked out before this pop.
    if (event.pulse == last.pulse) changes_.pop_back();  // a later tempo at the same pulse wins
    changes_.push_back({event.pulse, event.pulse == 0 ? 0 : at, microseconds * quarter});
  }
  if (zeroTempos > 0) warnings.push_back(std::to_string(zeroTempos) + " tempo events of 0 were left out");
}

double TempoMap::Seconds(uint64_t pulse) const {
  const auto after = std::upper_bound(changes_.begin(), changes_.end(), pulse,
                                      [](uint64_t p, const Change& change) { return p < change.pulse; });
  // The first change is at pulse 0, so `after` is never the beginning and stepping back is valid.
  const Change& change = *(after - 1);
  return change.seconds + static_cast<double>(pulse - change.pulse) * change.secondsPerPulse;
}

}  // namespace sirvane::tools
