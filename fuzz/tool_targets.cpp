// The parsers of the asset tools: bad input may only end in InputError.
#include <vector>

#include "cmf_writer.h"
#include "font_art.h"
#include "fuzz_targets.h"
#include "input_error.h"
#include "midi_file.h"
#include "pcx_tool.h"
#include "pcx_writer.h"
#include "song_notation.h"

namespace sirvane::fuzz {

namespace {

// Runs one conversion and swallows InputError alone, the proper answer to bad input; an exception
// of another type escapes, which the fuzzer counts as a failure.
template <typename Convert>
void Refused(Convert convert) {
  try {
    convert();
  } catch (const tools::InputError&) {
  }
}

}  // namespace

void FuzzSongNotation(Input input) {
  Refused([&] { tools::WriteCmf(tools::ParseSongNotation(AsText(input))); });
}

// The same bytes go through twice, under different options. Each pass has its own Refused, so a
// refusal in the first does not skip the second.
void FuzzPictureSource(Input input) {
  const std::vector<uint8_t> bytes(input.begin(), input.end());
  for (const tools::PcxOptions options : {tools::PcxOptions{}, tools::PcxOptions{true, true}}) {
    Refused([&] { tools::WritePcx(tools::ReadPicture(bytes, options)); });
  }
}

void FuzzMidiFile(Input input) {
  Refused([&] { tools::ReadMidiFile({input.begin(), input.end()}); });
}

void FuzzGlyphArt(Input input) {
  Refused([&] { tools::ReadGlyphArt(AsText(input)); });
}

}  // namespace sirvane::fuzz
