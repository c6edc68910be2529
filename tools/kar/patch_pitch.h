// Where a bank patch's sound lies against the frequency the chip is given: it is played once on
// the emulated chip and its lowest strong partial found, so that notes can be placed by ear.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/song.h"

namespace sirvane::tools {

using PatchRegisters = std::array<uint8_t, kInstrumentRegisterCount>;

// The lowest partial within 15 dB of the loudest of a note `octaves` from C4, as a multiple of
// the chip's frequency (a multiple of one half, as the operators' frequency multiples are);
// nothing for a silent patch. The key scaling makes it differ from octave to octave.
std::optional<double> LowestStrongPartial(const PatchRegisters& registers, int octaves = 0);

// The same patch with both operators' frequency multiples scaled by 2^octaves, when the chip
// has those multiples; nothing when it has not.
std::optional<PatchRegisters> ScaleMultiples(const PatchRegisters& registers, int octaves);

// For a patch that sounds right with its notes moved by `octaves` but has no multiples scaled by
// that much: the patch nearest to it that sounds its lowest strong partial on the chip's own
// frequency, so the chip stays on the note. Nearest means the multiples closest to the scaled
// ones (on a scale of octaves) and the fewest steps of modulator level and feedback, which
// bring up the sidebands below a carrier; nothing when none is near.
std::optional<PatchRegisters> NearestOnTheNote(const PatchRegisters& registers, int octaves);

}  // namespace sirvane::tools
