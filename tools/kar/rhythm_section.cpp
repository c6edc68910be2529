/*
 * Picks the rhythm voice for a General MIDI drum note, builds the record that voice is loaded with
 * and finds the pitch it is struck at. The voice's typical drum ties these together: its patch
 * becomes the record, and its pitch sets the floor for the other drums on that voice. Nothing is
 * kept between calls; patches come from the bank passed in.
 */
#include "kar/rhythm_section.h"

#include <array>

namespace sirvane::tools {

namespace {

constexpr int kBass = 0, kSnare = 1, kTom = 2, kCymbal = 3, kHiHat = 4;

// GM drum notes 35 to 81, by the voice whose sound is nearest.
constexpr std::array<int, kPercussionPatchCount> kVoiceOfDrum = {
    kBass,   kBass,  kSnare,  kSnare,  kSnare,  kSnare,  kTom,    kHiHat,  kTom,    kHiHat,  // 35-44
    kTom,    kHiHat, kTom,    kTom,    kCymbal, kTom,    kCymbal, kCymbal, kCymbal, kHiHat,  // 45-54
    kCymbal, kTom,   kCymbal, kCymbal, kCymbal, kTom,    kTom,    kTom,    kTom,    kTom,    // 55-64
    kTom,    kTom,   kTom,    kTom,    kHiHat,  kHiHat,  kCymbal, kCymbal, kHiHat,  kHiHat,  // 65-74
    kSnare,  kTom,   kTom,    kTom,    kTom,    kCymbal, kCymbal};                           // 75-81

// Indexed by voice in the order of the constants above; kVoiceOfDrum gives each of these notes its
// own voice.
constexpr std::array<int, kRhythmVoiceCount> kTypicalDrum = {36, 38, 45, 49, 42};

}  // namespace

int RhythmVoiceOf(int drumNote) {
  const int i = drumNote - kFirstPercussionNote;
  // Below and above the GM set: clicks, shakers and bells, nearest to the hi-hat.
  if (i < 0 || i >= kPercussionPatchCount) return kHiHat;
  return kVoiceOfDrum[static_cast<size_t>(i)];
}

Instrument RhythmInstrument(int voice, const GmBank& bank) {
  const GmPatch* patch = bank.Drum(kTypicalDrum[static_cast<size_t>(voice)]);
  Instrument instrument{patch->name, patch->registers};
  if (voice != kBass) {
    auto& r = instrument.registers;
    // Registers 0 to 9 lie in modulator and carrier pairs, so 1 goes to 0, 3 to 2 and so on.
    // Register 10, feedback and connection, is shared and stays.
    for (int group = 0; group < 5; ++group) r[static_cast<size_t>(2 * group)] = r[static_cast<size_t>(2 * group + 1)];
  }
  return instrument;
}

int DrumPitch(int drumNote, const GmBank& bank) {
  const GmPatch* patch = bank.Drum(drumNote);
  return patch == nullptr ? drumNote : ChipNote(*patch, drumNote);
}

int RhythmPitch(int drumNote, const GmBank& bank) {
  const int lowest = DrumPitch(kTypicalDrum[static_cast<size_t>(RhythmVoiceOf(drumNote))], bank) - 12;
  const int pitch = DrumPitch(drumNote, bank);
  // Adding 11 rounds the gap up to whole octaves: with a floor of 33, note 20 rises by 24 to 44,
  // and note 21 by 12 to 33 exactly.
  return pitch >= lowest ? pitch : pitch + 12 * ((lowest - pitch + 11) / 12);
}

}  // namespace sirvane::tools
