// Converting real MIDI and karaoke songs into show files (CMF song and script), without the
// folder writing: the time of the whole conversion, bank included, and the song's own letters
// where its words need them (the Standchen's German).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "kar/gm_bank.h"
#include "kar/karaoke_conversion.h"
#include "kar/show_letters.h"

namespace sirvane::tools {
namespace {

const std::filesystem::path kSongFolder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared/testdata/midi";

// A file that cannot be opened yields an empty vector, which Convert takes as missing test data.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Convert(benchmark::State& state, const char* song) {
  const std::vector<uint8_t> midi = ReadAll(kSongFolder / song);
  const std::filesystem::path bankFile = DefaultBankFiles().back();
  if (midi.empty() || !std::filesystem::exists(bankFile)) {
    state.SkipWithError("no MIDI test data or no freedoom bank");
    return;
  }
  const GmBank bank = ReadGmBankFile(bankFile);
  ConversionOptions options;
  options.style = *FindShowStyle("classic");
  options.letterFont = ReadAll(DefaultLetterFonts().front());
  size_t bytes = 0, scriptBytes = 0;
  for (auto _ : state) {
    const Conversion c = ConvertToShow(midi, bank, options);
    bytes = c.cmfBytes;
    scriptBytes = c.files.at("main.qap").size();
    benchmark::DoNotOptimize(c.files.size());
  }
  state.counters["cmf_bytes"] = static_cast<double>(bytes);
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
}

BENCHMARK_CAPTURE(Convert, twinkle, "twinkle.kar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, hallelujah, "haendel_hallelujah.mid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, standchen, "Schubert_Standchen.mid")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane::tools
