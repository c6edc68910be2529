#include "kar/karaoke_conversion.h"

#include "common/cmf_writer.h"
#include "common/input_error.h"
#include "kar/melody_channel.h"
#include "kar/midi_file.h"
#include "kar/midi_performance.h"
#include "kar/song_words.h"
#include "kar/tempo_map.h"

namespace sirvane::tools {

namespace {

bool Fits(const Song& song) {
  try {
    WriteCmf(song);
    return true;
  } catch (const InputError&) {
    return false;
  }
}

// Ends the song at the latest tick up to which it fits the player's 64 KiB, and returns that tick.
uint32_t CutToFit(Song& song) {
  const auto before = [&](uint32_t end) {
    Song part = song;
    std::erase_if(part.events, [end](const SongEvent& e) { return e.tick >= end; });
    part.endTick = end;
    return part;
  };
  uint32_t fits = 0, fails = song.endTick;
  while (fails - fits > 1) {
    const uint32_t middle = fits + (fails - fits) / 2;
    (Fits(before(middle)) ? fits : fails) = middle;
  }
  song = before(fits);
  return fits;
}

}  // namespace

Conversion ConvertToShow(const std::vector<uint8_t>& midi, const GmBank& bank, const ConversionOptions& options) {
  Conversion result;
  const MidiFile song = ReadMidiFile(midi);
  result.warnings = song.warnings;
  const TempoMap tempo(song, result.warnings);
  const MidiPerformance performance = ReadPerformance(song, tempo);
  if (performance.notesPastLongest > 0) {
    result.warnings.push_back(std::to_string(performance.notesPastLongest) +
                              " notes after the first hour were left out");
  }
  SongWords words = ReadSongWords(song, tempo);
  if (!options.lyrics) words.syllables.clear();
  result.title = words.title.empty() ? PrintableText(options.fallbackTitle) : words.title;
  result.artist = words.artist;

  ArrangeOptions arrange{options.clockRate, options.rhythm, true, MelodyChannel(performance, words.syllables)};
  Arrangement arrangement = Arrange(performance, bank, arrange);
  std::vector<uint8_t> cmf;
  if (!Fits(arrangement.song)) {
    arrange.bends = false;  // the shifts take room a long song may need for its notes
    arrangement = Arrange(performance, bank, arrange);
    result.bendsLeftOutForSize = true;
  }
  if (!Fits(arrangement.song)) result.cutAtTick = CutToFit(arrangement.song);
  cmf = WriteCmf(arrangement.song);
  result.arrangement = arrangement.summary;
  result.ticks = arrangement.song.endTick;
  result.seconds = arrangement.song.endTick * arrangement.tickSeconds;
  result.cmfBytes = cmf.size();

  const ShowPlan plan{result.title,
                      result.artist,
                      kSongName,
                      options.clockRate,
                      arrangement.tickSeconds,
                      arrangement.song.endTick,
                      arrangement.playedTicks,
                      LayOutLines(words.syllables, options.style.LineWidth())};
  const ShowScript script = WriteShowScript(plan, options.style);
  result.wordLines = script.linesTimed;
  result.wordLinesLeftOut = script.linesLeftOut;
  result.files["main.qap"] = std::vector<uint8_t>(script.text.begin(), script.text.end());
  result.files[std::string(kSongName) + ".cmf"] = std::move(cmf);
  return result;
}

}  // namespace sirvane::tools
