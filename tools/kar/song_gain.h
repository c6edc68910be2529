// The gain that lifts a converted song by the loudness its notes lose to the chip's few voices:
// a GM synthesizer sounds every note to its end, the arrangement cuts notes short for newer ones.
#pragma once

#include "common/song.h"

namespace sirvane::tools {

// The loudness of a note of chip velocity v, in dB against the chip's full level: the player
// attenuates a full-level carrier by 63 - 63 (128 + v) / 256 steps of 0.75 dB.
double ChipVelocityDecibels(int velocity);

// Adds up the power of the notes a song asks for and of those it sounds, each for as long as it
// sounds.
class VoiceLoss {
 public:
  void Wanted(int velocity, double seconds) { wanted_ += Power(velocity) * seconds; }
  void Heard(int velocity, double seconds) { heard_ += Power(velocity) * seconds; }
  // The lift the song is given, in dB: the loudness lost, and a little more (every song's nine
  // voices sum quieter than a GM synthesizer's many).
  double Decibels() const;

 private:
  static double Power(int velocity);
  double wanted_ = 0;
  double heard_ = 0;
};

// Every note-on's and aftertouch's velocity raised by `dB`, each to the nearest the chip has and
// at most to 127: the loudest notes stay at the chip's full level, as a limiter keeps them, so
// the song cannot clip.
void LiftVelocities(Song& song, double dB);

}  // namespace sirvane::tools
