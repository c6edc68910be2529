/*
 * Carries a MIDI song through to the files of a show, all in memory. The parsed song yields a
 * tempo map, which times both the notes and the words; the notes are arranged for the chip and
 * written as CMF, and the words are laid out against that arrangement's ticks in the script. The
 * script must come last, as it needs the final arrangement.
 */
#include "karaoke_conversion.h"

#include "cmf_writer.h"
#include "input_error.h"
#include "melody_channel.h"
#include "midi_file.h"
#include "midi_performance.h"
#include "song_words.h"
#include "tempo_map.h"

namespace sirvane::tools {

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
  // Cleared before the melody channel is sought and the lines are laid out, so both see a song
  // without words. The title and artist stay.
  if (!options.lyrics) words.syllables.clear();
  result.title = words.title.empty() ? PrintableText(options.fallbackTitle) : words.title;
  result.artist = words.artist;

  ArrangeOptions arrange{options.clockRate, options.rhythm, true, MelodyChannel(performance, words.syllables)};
  Arrangement arrangement = Arrange(performance, bank, arrange);
  std::vector<uint8_t> cmf;
  // If the song cannot be written with pitch bends, it is arranged again without them. A second
  // failure goes to the caller.
  try {
    cmf = WriteCmf(arrangement.song);
  } catch (const InputError&) {
    arrange.bends = false;  // the shifts take room a long song may need for its notes
    arrangement = Arrange(performance, bank, arrange);
    cmf = WriteCmf(arrangement.song);
    result.bendsLeftOutForSize = true;
  }
  // Taken after the possible second attempt, so the figures describe the arrangement that was
  // written.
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
  // The keys are file names within the show folder; the caller does the writing.
  result.files["main.qap"] = std::vector<uint8_t>(script.text.begin(), script.text.end());
  result.files[std::string(kSongName) + ".cmf"] = std::move(cmf);
  return result;
}

}  // namespace sirvane::tools
