// A General MIDI bank of OPL2 instruments, read from a GENMIDI lump or a WAD file that holds one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/song.h"

namespace sirvane::tools {

inline constexpr int kMelodicPatchCount = 128;
inline constexpr int kPercussionPatchCount = 47;  // GM drum notes 35 (bass drum 2) to 81 (open triangle)
inline constexpr int kFirstPercussionNote = 35;

struct GmPatch {
  std::array<uint8_t, kInstrumentRegisterCount> registers{};  // the order of the CMF instrument record
  int noteOffset = 0;                                         // the bank's: added to every note played with it
  std::optional<int> fixedNote;                               // a drum sounds at this note, whatever is played
  int tuning = 0;                                             // semitones TuneByEar adds to the bank's placement
  std::string name;
};

// The note (as the player tunes notes: 60 is C4) the chip is given for `written` played with
// `patch`.
int ChipNote(const GmPatch& patch, int written);

// Makes a melodic patch sound the note written: it is played on the emulated chip and, when its
// lowest strong partial lies whole octaves from the note the bank's placement gives, its
// frequency multiples are moved by them; where the chip has no such multiples, the nearest
// multiples (and modulator level and feedback) that sound the note, or failing those its notes.
void TuneByEar(GmPatch& patch);

// Takes the click out of a melodic patch's note starts: an attack rate of 14 or 15 (at once, a
// step the ear hears as a click, where a GM synthesizer's attack takes a millisecond or more)
// becomes 13.
void SoftenAttacks(GmPatch& patch);

struct GmBank {
  std::vector<GmPatch> melodic;     // by GM program, 0 to 127
  std::vector<GmPatch> percussion;  // by drum note from 35

  const GmPatch* Drum(int note) const {
    const int i = note - kFirstPercussionNote;
    return i >= 0 && i < static_cast<int>(percussion.size()) ? &percussion[static_cast<size_t>(i)] : nullptr;
  }
};

// The bank of a GENMIDI lump ("#OPL_II#"). Throws InputError (line 0) when it is not one or is
// cut short.
GmBank ReadGmBank(const std::vector<uint8_t>& lump);

// The bank of a file: a GENMIDI lump of its own, or a WAD file, of which only the directory and
// the GENMIDI lump are read. Throws InputError (line 0) as ReadGmBank does or when a WAD file
// holds no such lump, and std::runtime_error when the file cannot be read.
GmBank ReadGmBankFile(const std::filesystem::path& path);

// The WAD files of Debian's freedoom package, the bank used when none is named.
std::vector<std::filesystem::path> DefaultBankFiles();

}  // namespace sirvane::tools
