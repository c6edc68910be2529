// Chooses the 16 instrument records of a song from the GM patches its notes use.
#pragma once

#include <map>
#include <vector>

#include "common/song.h"
#include "kar/gm_bank.h"

namespace sirvane::tools {

// A patch of the bank: GM programs 0 to 127, then the drum patches from 128 (drum note 35).
inline constexpr int kFirstDrumPatch = kMelodicPatchCount;

struct InstrumentChoice {
  std::vector<Instrument> records;    // the song's instruments, program 0 first
  std::map<int, int> programOfPatch;  // every patch asked for → the record that plays it
  int merged = 0;                     // patches played with another patch's record
};

// `fixed` records come first, as given. The most used patches of `notesByPatch` get the records
// left; each other patch is played with the most used kept patch of its GM family (eight programs
// of one kind, or the drums), or failing that the most used kept patch.
InstrumentChoice ChooseInstruments(const std::vector<Instrument>& fixed, const std::map<int, int>& notesByPatch,
                                   const GmBank& bank);

const GmPatch& PatchOf(int patch, const GmBank& bank);

}  // namespace sirvane::tools
