// The chip's rhythm section for General MIDI drums: which of its five voices plays a drum note,
// and the instrument record each voice is loaded with.
#pragma once

#include "common/song.h"
#include "kar/gm_bank.h"

namespace sirvane::tools {

inline constexpr int kRhythmVoiceCount = 5;  // bass drum, snare drum, tom-tom, top cymbal, hi-hat
inline constexpr int kFirstRhythmChannel = 11;
inline constexpr int kRhythmMelodicChannels = 6;  // FM channels 6 to 8 make the drums in rhythm mode

// The voice (0 bass drum to 4 hi-hat) that plays a drum note: the nearest in sound for the GM
// drums, the hi-hat for notes outside them.
int RhythmVoiceOf(int drumNote);

// The record for a voice, made from the bank's patch of a typical drum of that voice. The four
// one-operator voices are loaded from a record's modulator half, so that half gets the patch's
// carrier, the operator that sounds.
Instrument RhythmInstrument(int voice, const GmBank& bank);

// The note a drum is struck at: its patch's fixed note when it has one.
int DrumPitch(int drumNote, const GmBank& bank);

// The note a drum is struck at on its rhythm voice: its own, moved up by octaves to no lower than
// an octave below the voice's typical drum. The voice sounds the typical drum's patch, so a drum
// whose own patch sounds a low note with high multiples (a wood block at 20 Hz) would be a
// thump below hearing on it.
int RhythmPitch(int drumNote, const GmBank& bank);

}  // namespace sirvane::tools
