/*
 * Picks a channel by two measures in turn: how many of its notes start with a syllable, then, if
 * no note does, its mean pitch. Both leave out the drum channel and give -1 when no channel
 * qualifies.
 */
#include "kar/melody_channel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sirvane::tools {

namespace {

constexpr double kWithSyllableSeconds = 0.06;

int ChannelSingingMost(const MidiPerformance& performance, const std::vector<Syllable>& syllables) {
  std::vector<double> times;
  for (const Syllable& s : syllables) {
    if (!s.text.empty()) times.push_back(s.time);
  }
  std::sort(times.begin(), times.end());
  std::array<int, kMidiChannelCount> hits{};
  for (const MidiNote& note : performance.notes) {
    if (note.channel == kDrumChannel) continue;
    // With the times sorted, this finds the first syllable not too early, so one check of the
    // distance is enough. For a note at 10.00 and syllables at 9.90 and 10.05, it finds 10.05, a
    // hit.
    const auto at = std::lower_bound(times.begin(), times.end(), note.start - kWithSyllableSeconds);
    if (at != times.end() && std::abs(*at - note.start) <= kWithSyllableSeconds)
      ++hits[static_cast<size_t>(note.channel)];
  }
  // A tie goes to the lowest channel.
  const auto best = std::max_element(hits.begin(), hits.end());
  return *best > 0 ? static_cast<int>(best - hits.begin()) : -1;
}

int HighestChannel(const MidiPerformance& performance) {
  std::array<double, kMidiChannelCount> pitchSum{};
  std::array<int, kMidiChannelCount> count{};
  int melodic = 0;
  for (const MidiNote& note : performance.notes) {
    if (note.channel == kDrumChannel) continue;
    pitchSum[static_cast<size_t>(note.channel)] += note.note;
    ++count[static_cast<size_t>(note.channel)];
    ++melodic;
  }
  int best = -1;
  for (int c = 0; c < kMidiChannelCount; ++c) {
    const auto i = static_cast<size_t>(c);
    // Of 100 melodic notes a channel needs 13. Ten channels with 10 each all fail, leaving -1.
    if (count[i] == 0 || count[i] * 8 < melodic) continue;
    if (best < 0 || pitchSum[i] / count[i] > pitchSum[static_cast<size_t>(best)] / count[static_cast<size_t>(best)]) {
      best = c;
    }
  }
  return best;
}

}  // namespace

int MelodyChannel(const MidiPerformance& performance, const std::vector<Syllable>& syllables) {
  const int singing = ChannelSingingMost(performance, syllables);
  return singing >= 0 ? singing : HighestChannel(performance);
}

}  // namespace sirvane::tools
