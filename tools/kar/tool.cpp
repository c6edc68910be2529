/*
 * Turns one MIDI or .kar song into a karaoke show folder from the command line. The option parser
 * fills one KarOptions, and the style and colours are settled before any file is opened, so
 * mistakes in them end as usage errors. Convert then loads the bank, checks where the folder goes,
 * reads the song, has ConvertToShow build the show in memory and writes it out, with a separate
 * lyrics file if one was asked for. Progress and warnings go to the error stream and the closing
 * summary to the output stream.
 */
#include "kar/tool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "capture/lyrics_formats.h"
#include "common/input_error.h"
#include "common/tool_command_line.h"
#include "common/tool_io.h"
#include "common/tool_messages.h"
#include "font/truetype_font.h"
#include "graphics/colours.h"
#include "kar/karaoke_conversion.h"
#include "kar/show_folder.h"

namespace sirvane::tools {

namespace {

constexpr const char* kName = "sirvane-kar";
constexpr const char* kUsage = "SONG -o FOLDER [OPTIONS]";
// This limit is also passed when a TrueType font is read.
constexpr size_t kLargestSong = 16 * 1024 * 1024;  // far above any MIDI song

constexpr const char* kFooter = R"(The show folder holds main.qap and song.cmf; play it with 'sirvane FOLDER/main'.
Styles: classic (one scale, 40 letters a line, yellow on blue) and big (twice the size,
20 letters a line, light green on black). --colours names three of the 16 colours:
the line being sung, the next line, the background.
The GM instrument bank is the GENMIDI lump of a WAD file or a lump file of its own;
without --bank it is read from Debian's freedoom package.)";

struct KarOptions {
  std::string input;
  std::string output;
  std::string bank;
  std::string style = "classic";
  std::string colours;
  // Checked to lie from 19 to 1000 when parsed, so the narrowing to uint16_t in Convert loses
  // nothing.
  int clockRate = 140;
  bool noLyrics = false;
  bool noRhythm = false;
  std::string lyrics;  // an .lrc, .srt or .ass file for the words
  std::string font;    // a TrueType font for the letters the player's font lacks
};

// The song's words at their MIDI times, each line until the next one starts (the last until the
// song ends); an LRC file starts with the title and the artist.
std::vector<uint8_t> LyricsFile(const Conversion& c, LyricsFormat format) {
  std::vector<LyricLine> lines;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    // With lines at 1.0 and 3.5 seconds in a 10-second song, the first lasts from 1.0 to 3.5 and
    // the second from 3.5 to 10. The max gives a last line that starts after the song's end a
    // length of zero instead of a negative one.
    const double end = i + 1 < c.lines.size() ? c.lines[i + 1].time : std::max(c.lines[i].time, c.seconds);
    lines.push_back({FromSeconds(c.lines[i].time), FromSeconds(end), c.lines[i].text, {}});
  }
  std::string file = FormatLyrics(lines, format);
  if (format == LyricsFormat::kLrc) {
    file = "[ti:" + c.title + "]\n" + (c.artist.empty() ? "" : "[ar:" + c.artist + "]\n") + file;
  }
  return {file.begin(), file.end()};
}

// Drops trailing slashes, so "shows/a//" becomes "shows/a", but keeps a lone "/" as the root.
std::string FolderName(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::vector<uint8_t> ReadInput(const std::string& path) { return ReadToolInput(path, kLargestSong); }

// The folder the show goes in must be there: a missing one is named, not the show folder.
void CheckOutputParent(const std::string& output) {
  // Trailing slashes must go first: the parent of "shows/a/" would come out as "shows/a" itself.
  // Making the path absolute gives a bare name such as "a" the current folder as its parent
  // instead of an empty path.
  const std::filesystem::path parent = std::filesystem::absolute(FolderName(output)).parent_path();
  std::error_code error;
  if (!std::filesystem::is_directory(parent, error)) {
    throw FileProblem(parent.string(), std::filesystem::exists(parent, error)
                                           ? "is not a folder"
                                           : "does not exist (the folder -o names goes in it)");
  }
}

// The named TrueType font, else the first of the default ones that is there; none when none is.
std::vector<uint8_t> LoadLetterFont(const std::string& named) {
  if (!named.empty()) {
    std::vector<uint8_t> font = ReadToolInput(named, kLargestSong);
    try {
      // A trial rendering of one blank, its result thrown away: a font that cannot be used is
      // reported here under its own name, before the song is converted.
      RenderTrueType(font, kSmallestTrueTypeSize, " ");
    } catch (const std::exception& e) {
      throw FileProblem(named, e.what());
    }
    return font;
  }
  for (const auto& path : DefaultLetterFonts()) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return ReadToolInput(path.string(), kLargestSong);
  }
  // No bytes at all stand for having no letter font; this is not an error.
  return {};
}

// Reads the named bank, or the first default one that exists. Only absence moves the search on: a
// default file that exists but cannot be read as a bank ends it with an error naming that file.
GmBank LoadBank(const std::string& named) {
  std::vector<std::filesystem::path> candidates;
  if (!named.empty()) {
    candidates.push_back(named);
  } else {
    candidates = DefaultBankFiles();
  }
  for (const auto& path : candidates) {
    std::error_code error;
    // Only a default candidate may be skipped. A named file that is missing falls through to the
    // next check, so the user hears about it.
    if (named.empty() && !std::filesystem::exists(path, error)) continue;
    if (!std::filesystem::is_regular_file(path, error)) throw FileProblem(path.string(), "is not a regular file");
    try {
      return ReadGmBankFile(path);
    } catch (const std::exception& e) {
      throw FileProblem(path.string(), e.what());
    }
  }
  // Reached only without --bank, as a named candidate has either returned or thrown by now.
  throw FileProblem("--bank", "no GM instrument bank found: install Debian's freedoom package or name a bank file");
}

// A colour of the print family, 0 to 15, by its name.
bool IsPrintColour(std::string name) {
  const std::string asGiven = name;
  const int16_t number = ColourNumber(name);
  // A result of 0 counts as black only when the name was spelled as one of black's own, so a 0 for
  // some other word is refused. The copy taken above keeps the spelling as the user gave it.
  return number >= 0 && number <= 15 && (number != 0 || asGiven == "black" || asGiven == "bk");
}

// Starts from the named style and replaces its three colours if --colours was given. Throws
// CLI::ValidationError, which RunKarTool turns into a usage message.
ShowStyle ChooseStyle(const KarOptions& options) {
  // Dereferenced without a test because the --style option accepts only members of
  // ShowStyleNames().
  ShowStyle style = *FindShowStyle(options.style);
  if (options.colours.empty()) return style;
  std::vector<std::string> names;
  std::stringstream list(options.colours);
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  if (names.size() != 3) throw CLI::ValidationError("--colours", "give three colours: SUNG,NEXT,BACKGROUND");
  for (const std::string& name : names) {
    if (!IsPrintColour(name)) throw CLI::ValidationError("--colours", "'" + name + "' is not one of the 16 colours");
  }
  // The order is that of the option's text: SUNG,NEXT,BACKGROUND.
  style.sung = names[0];
  style.next = names[1];
  style.background = names[2];
  return style;
}

// Minutes and two-digit seconds, rounded to the nearest second first so that the seconds never
// show as 60: 119.6 gives 120 and so "2:00". Hours are not split off: 3661 seconds print as
// "61:01".
std::string Duration(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// The numbers of the channels in use, counted from 0 and parted by blanks, such as "0 2 5", or
// "none".
std::string ChannelList(const std::array<bool, kChannelCount>& used) {
  std::string list;
  for (int c = 0; c < kChannelCount; ++c) {
    if (used[static_cast<size_t>(c)]) list += (list.empty() ? "" : " ") + std::to_string(c);
  }
  return list.empty() ? "none" : list;
}

// Some parts appear only when they have something to tell: the artist, the count of lines left
// out, and the time of a cut, which is optional so that it can be absent.
void PrintSummary(std::ostream& out, const KarOptions& options, const Conversion& c) {
  const ArrangeSummary& a = c.arrangement;
  out << options.input << " -> " << options.output << "\n"
      << "  title        " << (c.title.empty() ? "(none)" : c.title) << (c.artist.empty() ? "" : " - " + c.artist)
      << "\n"
      << "  length       " << Duration(c.seconds) << " (" << c.ticks << " ticks at " << options.clockRate
      << " a second)\n"
      << "  FM channels  " << ChannelList(a.fmChannels) << "\n"
      << "  notes        " << a.notesPlayed << " played, " << a.notesCut << " cut short, " << a.overlapsTrimmed
      << " overlaps trimmed, " << a.notesDropped << " dropped, " << a.notesOutOfRange << " out of the chip's range\n"
      << "  instruments  " << a.programsMerged << " programs played with another of their family\n"
      << "  pitch bends  " << a.bendsLeftOut << " left out\n"
      << "  words        " << c.wordLines << " lines"
      << (c.wordLinesLeftOut
              ? ", " + std::to_string(c.wordLinesLeftOut) + " past the end of the song or the last timer point left out"
              : "")
      << "\n"
      << "  letters      "
      << (c.ownLetters ? std::to_string(c.ownLetters) + " of the song's own (" + kLettersFile + ")"
                       : "the player's font")
      << "\n"
      << "  song         "
      << (c.songFiles == 1 ? "song.cmf"
                           : "song.cmf to song" + std::to_string(c.songFiles) + ".cmf, played one after another")
      << ", " << c.cmfBytes << " bytes" << (c.cutAtSeconds ? ", cut at " + Duration(*c.cutAtSeconds) : "") << "\n";
}

// Does the work once the command line is known to be good. Exceptions thrown inside the lambda are
// left to RunReportingProblems, and the lambda's own result is the exit code of a run that got
// through.
int Convert(const KarOptions& options, const ShowStyle& style, std::ostream& out, std::ostream& err) {
  return RunReportingProblems(kName, InputName(options.input), err, [&] {
    // The bank and the output's parent are checked before the song is read, so a wrong path there
    // costs no conversion and leaves nothing written.
    const GmBank bank = LoadBank(options.bank);
    CheckOutputParent(options.output);
    err << kName << ": reading " << options.input << "\n";
    const std::vector<uint8_t> midi = ReadInput(options.input);
    // Filled by position, so the order must match the fields of ConversionOptions. The two flags
    // are negated because the options say what to leave out while the conversion is told what to
    // include. The file's stem, "tune" for "songs/tune.kar", goes along as a title to fall back
    // on.
    ConversionOptions conversion{static_cast<uint16_t>(options.clockRate),
                                 !options.noRhythm,
                                 !options.noLyrics,
                                 style,
                                 std::filesystem::path(options.input).stem().string(),
                                 LoadLetterFont(options.font)};
    const Conversion result = ConvertToShow(midi, bank, conversion);
    for (const std::string& warning : result.warnings) err << kName << ": " << options.input << ": " << warning << "\n";
    err << kName << ": writing " << options.output << "\n";
    // Wrapped so that a failure to write is reported against the folder given with -o and not
    // against the input song.
    try {
      WriteFolderAtomically(FolderName(options.output), result.files);
    } catch (const std::exception& e) {
      throw FileProblem(options.output, e.what());
    }
    // Written only after the folder has succeeded. The format can be dereferenced because the
    // check on --lyrics has already refused names for which LyricsFormatOf finds none.
    if (!options.lyrics.empty()) WriteToolOutput(options.lyrics, LyricsFile(result, *LyricsFormatOf(options.lyrics)));
    PrintSummary(out, options, result);
    // The folder and the summary are complete at this point even when part of the song was lost;
    // the separate exit code lets a calling script notice.
    return result.songLost ? kSongPartlyMade : 0;
  });
}

}  // namespace

int RunKarTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{kName, kUsage, "Makes a karaoke show folder from a MIDI or .kar song.", kFooter};
  ToolCommandLine commandLine(info);
  CLI::App& app = commandLine.App();
  KarOptions options;
  app.add_option("input", options.input, "the MIDI (.mid) or karaoke (.kar) song")->required();
  app.add_option("-o,--output", options.output, "the show folder to make (new, or empty)")->required();
  app.add_option("--bank", options.bank, "the GM instrument bank: a WAD file or a GENMIDI lump");
  app.add_option("--style", options.style, "the layout: classic or big")
      ->check(CLI::IsMember(ShowStyleNames()))
      ->capture_default_str();
  app.add_option("--colours", options.colours, "SUNG,NEXT,BACKGROUND colour names");
  app.add_option("--clock-rate", options.clockRate, "song ticks a second")
      ->check(CLI::Range(19, 1000))
      ->capture_default_str();
  app.add_option("--font", options.font, "a monospaced TrueType font for letters the player's font lacks");
  app.add_flag("--no-lyrics", options.noLyrics, "music and title only, no words");
  app.add_flag("--no-rhythm", options.noRhythm, "drums on the 9 melodic FM channels instead of the rhythm section");
  app.add_option("--lyrics", options.lyrics, "also write the words at the song's times: .lrc, .srt or .ass")
      ->check([](const std::string& name) {
        // CLI11 takes an empty string from a check as acceptance and any other text as the error
        // to show.
        return LyricsFormatOf(name) ? std::string() : "\"" + name + "\" needs the extension .lrc, .srt or .ass";
      });

  // A status here means the run is already over, and it becomes the exit code; without one,
  // parsing succeeded and the options are filled.
  if (const auto status = commandLine.Parse(args, out, err)) return *status;
  ShowStyle style;
  try {
    // ChooseStyle runs after parsing, outside the parser's own error handling, so its ParseError
    // has to be caught here to be reported like other command-line mistakes.
    style = ChooseStyle(options);
  } catch (const CLI::ParseError& e) {
    ReportUsageError(err, kName, e.what(), kUsage);
    return kBadCommandLine;
  }
  return Convert(options, style, out, err);
}

}  // namespace sirvane::tools
