// The fuzz targets: each takes one input of any bytes and must end without a crash, a
// sanitizer report or an escaping exception, whatever the bytes are.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sirvane::fuzz {

using Input = std::span<const uint8_t>;

struct FuzzTarget {
  std::string_view name;  // fuzz_<name> is its libFuzzer program; tests/fuzz/<name>/ its kept inputs
  void (*run)(Input input);
};

// Every target, in the order of fuzz_targets.cpp.
std::span<const FuzzTarget> FuzzTargets();
// The target of that name, or nullptr.
const FuzzTarget* FindFuzzTarget(std::string_view name);

inline std::string_view AsText(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// The targets (show_targets.cpp, tool_targets.cpp, lsp_target.cpp).
void FuzzScript(Input input);
void FuzzExpression(Input input);
void FuzzSong(Input input);
void FuzzPicture(Input input);
void FuzzFont(Input input);
void FuzzVoice(Input input);
void FuzzTextFile(Input input);
void FuzzSongNotation(Input input);
void FuzzPictureSource(Input input);
void FuzzGlyphArt(Input input);
void FuzzMidiFile(Input input);
void FuzzLanguageServer(Input input);

}  // namespace sirvane::fuzz
