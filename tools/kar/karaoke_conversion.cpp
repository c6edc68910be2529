/*
 * Takes a MIDI song from bytes to the named files of a show. Notes and words are both timed by one
 * tempo map, then part ways: the notes are arranged and split into CMF parts, the words are
 * encoded for the font that will draw them and laid out in lines. They meet again in the ShowPlan,
 * from which the script is written. Warnings from the steps gather in one list, and input that
 * cannot become a show ends in an InputError.
 */
#include "kar/karaoke_conversion.h"

#include <cmath>
#include <cstdio>

#include "common/cmf_writer.h"
#include "common/input_error.h"
#include "kar/melody_channel.h"
#include "kar/midi_file.h"
#include "kar/midi_performance.h"
#include "kar/show_palette.h"
#include "kar/song_parts.h"
#include "kar/song_words.h"
#include "kar/tempo_map.h"

namespace sirvane::tools {

namespace {

// Part 0 keeps the bare name, which the script starts with "playmusic"; index 1 gives "song2".
std::string PartName(size_t part) { return part == 0 ? kSongName : kSongName + std::to_string(part + 1); }

std::string Clock(double seconds) {
  // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 s becomes 600
  // tenths and prints as "1:00.0", not "0:60.0".
  const long tenths = std::lround(seconds * 10);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

// The print family's font when it draws every letter of the words, else the song's own letters.
ShowLetters LettersFor(const std::vector<std::string>& texts, const ConversionOptions& options,
                       std::vector<std::string>& warnings) {
  if (PrintFontDrawsAll(texts)) return {};
  if (options.letterFont.empty()) {
    warnings.push_back("no TrueType font to make the letters of the words from: drawn in the player's font");
    return {};
  }
  return ShowLetters(options.letterFont, options.style.fontSize, texts);
}

struct ShowFonts {
  ShowLetters words;
  ShowLetters names;  // of the title page: the words' own letters, or larger ones of their own
};

// The words, title and artist in the bytes of the show's letters; the letters they lack named.
ShowFonts EncodeWords(SongWords& words, std::string& title, std::string& artist, const ConversionOptions& options,
                      std::vector<std::string>& warnings) {
  const std::vector<std::string> names{title, artist, "..."};  // the end of a name cut short
  // The names go in with the syllables because the title page may share the words' font.
  std::vector<std::string> texts = names;
  for (const Syllable& s : words.syllables) texts.push_back(s.text);
  ShowFonts fonts{LettersFor(texts, options, warnings), {}};
  // A second font is made only when the words already need their own and the title size differs;
  // otherwise the names use a copy of the words' letters.
  fonts.names = fonts.words.OwnFont() && options.style.titleFontSize != options.style.fontSize
                    ? ShowLetters(options.letterFont, options.style.titleFontSize, names)
                    : fonts.words;
  // Encoding replaces the text in place, so it has to follow the making of both fonts, which read
  // the original letters. Each text is encoded by the font that draws it.
  for (Syllable& s : words.syllables) s.text = fonts.words.Encode(s.text);
  title = fonts.names.Encode(title);
  artist = fonts.names.Encode(artist);
  // A set, so a letter that both fonts lack is named once.
  std::set<uint32_t> undrawn = fonts.words.Undrawn();
  undrawn.insert(fonts.names.Undrawn().begin(), fonts.names.Undrawn().end());
  if (!undrawn.empty()) {
    std::string list;
    for (const uint32_t point : undrawn) list += (list.empty() ? "" : ", ") + LetterName(point);
    warnings.push_back("letters of the words the show's font cannot draw (drawn without accents, or left out): " +
                       list);
  }
  return fonts;
}

}  // namespace

Conversion ConvertToShow(const std::vector<uint8_t>& midi, const GmBank& bank, const ConversionOptions& options) {
  Conversion result;
  const MidiFile song = ReadMidiFile(midi);
  // This assignment replaces the whole list, so it must stay ahead of TempoMap and the later steps
  // that add to it.
  result.warnings = song.warnings;
  const TempoMap tempo(song, result.warnings);
  const MidiPerformance performance = ReadPerformance(song, tempo);
  if (performance.notes.empty()) throw InputError(0, "the song plays no notes: there is nothing to make a show of");
  if (performance.notesPastLongest > 0) {
    result.warnings.push_back(std::to_string(performance.notesPastLongest) +
                              " notes after the first hour were left out");
  }
  SongWords words = ReadSongWords(song, tempo);
  // Only the syllables go: the title and artist are still shown, and MelodyChannel then falls back
  // on pitch.
  if (!options.lyrics) words.syllables.clear();
  result.title = words.title.empty() ? options.fallbackTitle : words.title;
  result.artist = words.artist;
  // Copies, because EncodeWords overwrites them with font bytes while the result keeps the
  // readable names.
  std::string title = result.title, artist = result.artist;
  const ShowFonts fonts = EncodeWords(words, title, artist, options, result.warnings);
  const ShowLetters& letters = fonts.words;

  // The syllables are encoded by now, which does not matter here: MelodyChannel looks only at
  // their times and whether their text is empty.
  ArrangeOptions arrange{options.clockRate, options.rhythm, true, MelodyChannel(performance, words.syllables)};
  const Arrangement arrangement = Arrange(performance, bank, arrange);
  const SongParts parts = SplitToFit(arrangement.song);
  result.arrangement = arrangement.summary;
  const int dropped = arrangement.summary.notesDropped;
  if (dropped > 0) {
    result.warnings.push_back(std::to_string(dropped) +
                              " notes dropped (no FM channel or drum sound free), the first at " +
                              Clock(arrangement.summary.firstDropped));
  }
  result.songLost = dropped || performance.notesPastLongest > 0 || parts.cutAtTick != 0;
  result.ticks = parts.endTick;
  result.seconds = parts.endTick * arrangement.tickSeconds;
  if (parts.cutAtTick != 0) {
    // Ticks here include the lead-in before the song, so it is taken off to give a time within the
    // song itself.
    const double cutAt = (parts.cutAtTick - kLeadInTicks) * arrangement.tickSeconds;
    result.cutAtSeconds = cutAt;
    result.warnings.push_back("the song is cut at " + Clock(cutAt) +
                              ": the show cannot wait for a later moment to play the rest");
  }
  std::vector<SongCue> cues;
  for (size_t i = 0; i < parts.parts.size(); ++i) {
    std::vector<uint8_t> cmf = WriteCmf(parts.parts[i]);
    result.cmfBytes += cmf.size();
    result.files[PartName(i) + ".cmf"] = std::move(cmf);
    // Part 0 needs no cue, so cue i - 1 belongs to part i: three parts have two cues. The name
    // must match the file's, less ".cmf".
    if (i > 0) cues.push_back({parts.cues[i - 1], PartName(i)});
  }
  result.songFiles = parts.parts.size();

  // Filled by position, so the order must follow ShowPlan's fields; swapped strings would still
  // compile. The lines are broken after encoding, when the width can be counted in the chosen
  // font's letters.
  const ShowPlan plan{title,
                      artist,
                      kSongName,
                      options.clockRate,
                      arrangement.tickSeconds,
                      parts.endTick,
                      arrangement.playedTicks,
                      cues,
                      LayOutLines(words.syllables, options.style.LineWidth(letters)),
                      letters,
                      fonts.names};
  result.lines = plan.lines;
  // Only the result's copy is turned back into readable text; the plan's lines stay encoded for
  // the script writer.
  for (DisplayLine& line : result.lines) line.text = letters.Decode(line.text);
  const ShowScript script = WriteShowScript(plan, options.style);
  if (letters.OwnFont()) result.files[kLettersFile] = letters.FontFile();
  result.ownLetters = letters.LetterCount();
  // The script's flags decide, so that the files written match those it loads; a title font
  // identical to the words' is not stored twice.
  if (script.nameLetters) result.files[kNameLettersFile] = fonts.names.FontFile();
  if (script.palette) result.files[kPaletteFile] = BackgroundPalettePcx(options.style.background);
  result.wordLines = script.linesTimed;
  result.wordLinesLeftOut = script.linesLeftOut;
  result.files["main.qap"] = std::vector<uint8_t>(script.text.begin(), script.text.end());
  return result;
}

}  // namespace sirvane::tools
