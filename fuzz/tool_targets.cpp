// The parsers of the asset tools: bad input may only end in InputError.
#include <vector>

#include "common/cmf_writer.h"
#include "common/input_error.h"
#include "font/font_art.h"
#include "fuzz_targets.h"
#include "kar/midi_file.h"
#include "pcx/pcx_writer.h"
#include "pcx/tool.h"
#include "song/notation.h"

namespace sirvane::fuzz {

namespace {

template <typename Convert>
void Refused(Convert convert) {
  // Only InputError is swallowed; any other exception leaves the target, where the fuzzer sees it
  // as a failure.
  try {
    convert();
  } catch (const tools::InputError&) {
  }
}

}  // namespace

void FuzzSongNotation(Input input) {
  // Parsing and writing share one call, so a refusal by either is accepted.
  Refused([&] { tools::WriteCmf(tools::ParseSongNotation(AsText(input))); });
}

void FuzzPictureSource(Input input) {
  const std::vector<uint8_t> bytes(input.begin(), input.end());
  // The catch sits inside the loop, so an input refused under the default options still runs with
  // the first two options set.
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
