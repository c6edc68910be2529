// Patches whose sounding operators carry no DC: the chip's one-sided waveforms shift the output's
// mean with every note, a step the card's coupling capacitor turns into a thump.
#pragma once

#include "kar/patch_pitch.h"

namespace sirvane::tools {

// A sounding operator (the carrier; the modulator too in additive connection) with the absolute
// sine (waveform 2) or the quarter-sine pulses (waveform 3), both a period of half the sine's,
// becomes a sine at twice its frequency multiple, as much quieter as it sounds (its mean left
// out), when the chip has that multiple. The half-sine (waveform 1) stays: its mean is half the
// absolute sine's, and the fundamental it adds is what its patches sound like.
void TakeOutDc(PatchRegisters& registers);

}  // namespace sirvane::tools
