/*
 * Ties each target's name to its function in one fixed table, handed out whole or searched by
 * name.
 */
#include "fuzz_targets.h"

#include <array>

namespace sirvane::fuzz {

namespace {

// One row a target; fuzz/CMakeLists.txt reads the names from these rows.
constexpr std::array kTargets = {
    FuzzTarget{"script", FuzzScript},
    FuzzTarget{"expression", FuzzExpression},
    FuzzTarget{"cmf", FuzzSong},
    FuzzTarget{"pcx", FuzzPicture},
    FuzzTarget{"font", FuzzFont},
    FuzzTarget{"voice", FuzzVoice},
    FuzzTarget{"text_file", FuzzTextFile},
    FuzzTarget{"song_notation", FuzzSongNotation},
    FuzzTarget{"picture_source", FuzzPictureSource},
    FuzzTarget{"glyph_art", FuzzGlyphArt},
    FuzzTarget{"midi_file", FuzzMidiFile},
    FuzzTarget{"lsp", FuzzLanguageServer},
};

}  // namespace

// The table has static storage, so this span and FindFuzzTarget's pointers stay valid throughout.
std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

// A linear search for the exact name: "cmf" gives FuzzSong, "song" gives nullptr.
const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : kTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

}  // namespace sirvane::fuzz
