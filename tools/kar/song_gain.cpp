#include "kar/song_gain.h"

#include <algorithm>
#include <cmath>

namespace sirvane::tools {

namespace {

constexpr double kStepDecibels = 0.75;
// Every song: the nine voices of the chip, each at most at its full level, sum quieter than a
// GM synthesizer's many (measured against FluidSynth's renders of the test songs).
constexpr double kEverySongDecibels = 1.5;
constexpr double kMostLiftDecibels = 9;  // a song whose notes lose more is too dense to make up for

uint8_t Lifted(uint8_t velocity, double dB) {
  if (velocity == 0) return 0;  // a note-off
  const double wanted = ChipVelocityDecibels(velocity) + dB;
  uint8_t best = velocity;
  for (int v = velocity; v <= 127; ++v) {
    if (std::abs(ChipVelocityDecibels(v) - wanted) < std::abs(ChipVelocityDecibels(best) - wanted)) {
      best = static_cast<uint8_t>(v);
    }
  }
  return best;
}

}  // namespace

double ChipVelocityDecibels(int velocity) { return -kStepDecibels * (63 - ((63 * (128 + velocity)) >> 8)); }

double VoiceLoss::Power(int velocity) { return std::pow(10, ChipVelocityDecibels(velocity) / 10); }

double VoiceLoss::Decibels() const {
  const double lost = heard_ > 0 && wanted_ > heard_ ? 10 * std::log10(wanted_ / heard_) : 0;
  return std::min(kMostLiftDecibels, kEverySongDecibels + lost);
}

void LiftVelocities(Song& song, double dB) {
  if (dB <= 0) return;
  for (SongEvent& event : song.events) {
    const uint8_t kind = event.bytes[0] & 0xF0;
    if ((kind == 0x90 || kind == 0xA0) && event.bytes.size() == 3) event.bytes[2] = Lifted(event.bytes[2], dB);
  }
}

}  // namespace sirvane::tools
