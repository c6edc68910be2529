/*
 * Turns the program's arguments into a CommandLine, or into a message and an exit status.
 * AddOptions tells CLI11 where to store each value: those that need no conversion go straight into
 * the CommandLine, the others as text into RawOptions. After the split, CheckValues converts and
 * checks that text, then hands over to CheckVideo and CheckWebPage for the rules that tie options
 * together. The first bad value throws BadValue, which ParseCommandLine reports in the same form
 * as CLI11's own errors. Defaults survive because a value is converted only when its option was
 * given.
 */
#include "host/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <ostream>

#include "capture/lyrics_formats.h"
#include "capture/show_seconds.h"
#include "capture/video_formats.h"
#include "capture/video_module.h"
#include "host/exit_statuses.h"
#include "platform/opl_core.h"

namespace sirvane {

namespace {

// The option values as typed, checked once CLI11 has split them.
struct RawOptions {
  std::string until;
  std::string keys;
  std::vector<std::string> screenshots;
  std::string opl;
  std::string scale;
  std::string loopRate;
  std::string lineCost;
  std::string videoFps;
  std::string videoSize;
  std::string videoCrf;
  std::string script;
};

// The three limits serve both the checks and the texts of their error messages, so a change here
// keeps the two in step.
constexpr int kMaxVideoFps = 240;
constexpr int kMaxVideoWidth = 7680;
constexpr int kMaxVideoHeight = 4320;

// Thrown by the checks and caught only in ParseCommandLine, so checking stops at the first bad
// value and the user sees one message at a time.
struct BadValue {
  std::string message;
};

// CLI11 keeps references to the variables bound here and writes to them during parse, so raw and
// cl must stay in place until parsing is over.
void AddOptions(CLI::App& app, RawOptions& raw, CommandLine& cl) {
  // Without disable_flag_override CLI11 would also accept a value on the flag, such as
  // --headless=false.
  app.add_flag("--headless", cl.headless, "No window and no sound device; virtual time runs free")
      ->disable_flag_override();
  app.add_flag("--check", cl.check,
               "Check the show (SCRIPT, or a show folder's menu.sys) and every script it leads to, without running "
               "it; exit status 1 when there is an error")
      ->disable_flag_override();
  app.add_option("--until", raw.until, "End the run after this much show time, with the normal shutdown")
      ->type_name("SECONDS");
  app.add_option(
         "--keys", raw.keys,
         "Keys to press: comma-separated TIME:KEY items; KEY is a character, a name (space, enter, "
         "esc, backspace, left, right, up, down, pgup, pgdown, ins, del, f1..f10), or text=... typed "
         "one key per character every 30 ms (write a comma, colon or backslash in it as \\, \\: or \\\\); - types "
         "what comes on standard input")
      ->type_name("SCHEDULE");
  // Each --screenshot takes exactly one value, so a SCRIPT that follows it is not swallowed as a
  // second picture; take_all then keeps the values of every repetition instead of refusing them.
  app.add_option("--screenshot", raw.screenshots,
                 "Save the screen as PNG at that show time (repeatable); TIME \"end\" is the last frame shown "
                 "in a graphics mode")
      ->type_name("TIME:FILE")
      ->expected(1)
      ->allow_extra_args(false)
      ->take_all();
  // Paths are bound straight to cl because they need no conversion; CheckValues still refuses an
  // empty name.
  app.add_option("--wav", cl.wav, "Record the sound output (RF64 past 4 GiB)")->type_name("FILE");
  app.add_option("--transcript", cl.transcript,
                 "One line per text drawn: seconds, TAB, command word, TAB, the text (-: standard output)")
      ->type_name("FILE");
  app.add_option("--fm-log", cl.fmLog,
                 "One line per FM register write: seconds, TAB, bank (0 or 2), TAB, register (hex), TAB, value (hex) "
                 "(-: standard output)")
      ->type_name("FILE");
  app.add_option("--trace", cl.trace,
                 "One line per script line run (seconds, TAB, file, TAB, line number, TAB, the line), interrupt "
                 "and key taken; - for standard error")
      ->type_name("FILE");
  app.add_option("--lyrics", cl.lyrics,
                 "The words the show prints, with their times: .lrc, .srt or .ass by the extension; - for LRC on "
                 "standard output")
      ->type_name("FILE");
  app.add_option("--video", cl.video.file,
                 "Write the run as a video with its sound; the extension names the container: .mp4 (H.264 and "
                 "AAC), .mkv (H.264 and FLAC), .webm (VP9 and Opus)")
      ->type_name("FILE");
  app.add_option("--video-fps", raw.videoFps, "Frames a second of the video (default 60; 70 is the VGA's own rate)")
      ->type_name("N");
  app.add_option("--video-size", raw.videoSize, "Size of the video's picture (default 1440x1080)")->type_name("WxH");
  app.add_option("--video-crf", raw.videoCrf, "Constant quality of the video: lower is better, 0 is lossless")
      ->type_name("N");
  app.add_option("--video-preset", cl.video.preset, "Encoder preset of the video (x264: ultrafast ... veryslow)")
      ->type_name("NAME");
  app.add_flag("--video-cfr", cl.video.constantFrameRate,
               "Encode every frame of the video, for editors that need a constant frame rate (default: only "
               "the frames that change, and a key frame every 2 s)")
      ->disable_flag_override();
  app.add_flag("--quiet", cl.quiet, "No progress line on standard error")->disable_flag_override();
  app.add_option("--opl", raw.opl, "OPL emulator: " + OplCoreNames())->type_name("NAME");
  app.add_option("--scale", raw.scale, "Window size: 320x240 times N (default 3)")->type_name("N");
  app.add_flag("--fullscreen", cl.fullscreen, "Start in full screen (Alt+Enter switches)")->disable_flag_override();
  app.add_option("--loop-rate", raw.loopRate, "Counted pause passes per second (default 1000000)")->type_name("N");
  app.add_option("--line-cost", raw.lineCost, "Show time charged per interpreted line (default 50)")
      ->type_name("MICROSECONDS");
  app.add_option("--web", cl.web.folder,
                 "Write a static web site that plays the show (SCRIPT) in a browser, with the options "
                 "--keys, --opl, --loop-rate, --line-cost and --scale (the most the page scales by), into FOLDER")
      ->type_name("FOLDER");
  app.add_option("--web-single", cl.web.singleFile,
                 "Write the page that plays the show as one self-contained HTML file, which plays from file://")
      ->type_name("FILE.html");
  app.add_flag("--allow-outside-files", cl.allowOutsideFiles,
               "Let the show read files outside its folder tree (through \"..\", absolute paths or links)")
      ->disable_flag_override();
  app.add_flag("--force", cl.force,
               "Let an output replace the show's script, or an existing file of its folder tree that is not an earlier "
               "output of the same kind (names compared ignoring case; never its Time.dat)")
      ->disable_flag_override();
  app.add_option("--tap-log", cl.tapLog,
                 "Write the tap log here instead of Time.dat in the show's folder (used by itself when that "
                 "folder cannot be written)")
      ->type_name("FILE");
  app.set_version_flag("--version", "sirvane " SIRVANE_VERSION, "Print the version and exit");
  app.add_option("SCRIPT", raw.script, "The show's script, named without .qap; none: keyboard mode")->type_name("");
}

// The whole text must be a number: "12x", " 5", "+5" and the empty string all give nothing,
// because from_chars skips no spaces, takes no plus sign and must stop exactly at the end. Too
// many digits for int64_t is an error as well, not a wrapped value. Both bounds are inclusive, and
// callers choose them so that their narrowing casts lose nothing.
std::optional<int64_t> ParseWhole(const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

ShowTime CheckedSeconds(const std::string& option, const std::string& text) {
  const auto t = ParseShowSeconds(text);
  if (!t) throw BadValue{option + ": \"" + text + "\" is not a show time in seconds (such as 12 or 1.5)"};
  return *t;
}

ScreenshotRequest CheckedScreenshot(const std::string& text) {
  // Only the first colon splits, so the file name may hold more of them: "5:C:/shot.png" gives the
  // time 5 and the file "C:/shot.png". An empty file name is refused here, while an empty time is
  // left to CheckedSeconds.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) {
    throw BadValue{"--screenshot: \"" + text + "\" is not TIME:FILE (such as 5:shot.png or end:last.png)"};
  }
  const std::string time = text.substr(0, colon);
  ScreenshotRequest request;
  request.file = text.substr(colon + 1);
  if (time != "end") request.time = CheckedSeconds("--screenshot", time);
  return request;
}

OplCore CheckedOpl(const std::string& text) {
  if (const OplCoreRow* row = FindOplCore(text)) return row->core;
  throw BadValue{"--opl: \"" + text + "\" is not an emulator (" + OplCoreNames() + ")"};
}

std::string Joined(std::span<const char* const> names) {
  std::string list;
  for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// WIDTHxHEIGHT, both even (the encoders halve the colour planes).
std::pair<int, int> CheckedVideoSize(const std::string& text) {
  const size_t x = text.find('x');
  // 0: not a size (the smallest is 16).
  const int64_t width = x == std::string::npos ? 0 : ParseWhole(text.substr(0, x), 16, kMaxVideoWidth).value_or(0);
  // A width other than 0 means that an x was found, so the height starts right after it. A second
  // x is refused too: in "1440x1080x2" the rest is "1080x2", which is not a whole number.
  const int64_t height = width ? ParseWhole(text.substr(x + 1), 16, kMaxVideoHeight).value_or(0) : 0;
  if (width == 0 || height == 0 || width % 2 != 0 || height % 2 != 0) {
    throw BadValue{"--video-size: \"" + text + "\" is not WIDTHxHEIGHT, both even, from 16x16 to " +
                   std::to_string(kMaxVideoWidth) + "x" + std::to_string(kMaxVideoHeight) + " (such as 1440x1080)"};
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

void CheckVideo(const CLI::App& app, const RawOptions& raw, CommandLine& cl) {
  // count tells an option that was typed from one left at its default, so a video option given
  // alone is refused instead of being silently ignored.
  if (!app.count("--video")) {
    for (const char* option : {"--video-fps", "--video-size", "--video-crf", "--video-preset", "--video-cfr"}) {
      if (app.count(option)) throw BadValue{std::string(option) + ": needs --video FILE"};
    }
    return;
  }
  VideoSettings& video = cl.video;
  // A module that cannot be loaded is reported when the run starts, as a file not created.
  const VideoFormat* format = VideoFormatOf(video.file);
  // Past this test format is not null, which the quality and preset checks below rely on. Without
  // a loaded module only the extension is judged, since nothing can then tell which encoders are
  // installed.
  if (!format || (LoadVideoModule().module && !Installed(*format))) {
    throw BadValue{"--video: \"" + video.file.string() +
                   "\" does not end in the extension of a container that can be written; available: " +
                   InstalledVideoFormatList()};
  }
  if (app.count("--video-fps")) {
    const auto fps = ParseWhole(raw.videoFps, 1, kMaxVideoFps);
    if (!fps) {
      throw BadValue{"--video-fps: \"" + raw.videoFps + "\" is not a whole number from 1 to " +
                     std::to_string(kMaxVideoFps)};
    }
    video.framesPerSecond = static_cast<int>(*fps);
  }
  if (app.count("--video-size")) std::tie(video.width, video.height) = CheckedVideoSize(raw.videoSize);
  if (app.count("--video-crf")) {
    // The upper bound belongs to the encoder of the chosen container, so the format must be
    // settled before this check, and the same number can be accepted for one extension and refused
    // for another.
    const auto crf = ParseWhole(raw.videoCrf, 0, format->maxCrf);
    if (!crf) {
      throw BadValue{"--video-crf: \"" + raw.videoCrf + "\" is not a whole number from 0 to " +
                     std::to_string(format->maxCrf) + " for " + format->videoEncoder};
    }
    video.crf = static_cast<int>(*crf);
  }
  // CLI11 has already written the preset into video, so this only verifies it, against the names
  // that the container's encoder knows. A default preset is not checked.
  if (app.count("--video-preset") &&
      std::find(format->presets.begin(), format->presets.end(), video.preset) == format->presets.end()) {
    throw BadValue{"--video-preset: \"" + video.preset + "\" is not a preset of " + format->videoEncoder +
                   "; available: " + Joined(format->presets)};
  }
}

void CheckWebPage(const CLI::App& app, const RawOptions& raw, CommandLine& cl) {
  // Done before the Requested() test, so an option typed with an empty name gets its own message
  // however Requested() treats it.
  for (const char* option : {"--web", "--web-single"}) {
    if (app.count(option) && app[option]->as<std::string>().empty())
      throw BadValue{std::string(option) + ": needs a name"};
  }
  if (!cl.web.Requested()) return;
  if (!cl.script) throw BadValue{"--web, --web-single: need the SHOW (a script) to put on the page"};
  if (cl.keysFromStandardInput) throw BadValue{"--web, --web-single: --keys - types nothing on a page"};
  // Only these options travel to the page, and only when typed, as the text the user wrote:
  // "--scale 2" becomes the pair "scale", "2". CheckValues has already accepted the values by the
  // time it calls this function, so no second check is needed here.
  const std::pair<const char*, const std::string*> passed[] = {{"keys", &raw.keys},
                                                               {"opl", &raw.opl},
                                                               {"loop-rate", &raw.loopRate},
                                                               {"line-cost", &raw.lineCost},
                                                               {"scale", &raw.scale}};
  for (const auto& [name, value] : passed) {
    if (app.count(std::string("--") + name)) cl.web.runOptions.emplace_back(name, *value);
  }
}

// The order matters near the end: the keys and the script must be stored in cl before CheckWebPage
// reads them, and empty file names must be refused before CheckVideo looks at the extension.
void CheckValues(const CLI::App& app, const RawOptions& raw, CommandLine& cl) {
  if (app.count("--until")) cl.until = CheckedSeconds("--until", raw.until);
  // A lone hyphen is caught before the schedule parser sees it; cl.keys then stays unset and the
  // flag alone says where the keys come from.
  if (app.count("--keys") && raw.keys == "-") {
    cl.keysFromStandardInput = true;
  } else if (app.count("--keys")) {
    std::string error;
    cl.keys = ParseKeySchedule(raw.keys, error);
    if (!cl.keys) throw BadValue{"--keys: " + error};
  }
  // The requests keep the order in which they were typed; Captures sorts the timed ones itself.
  for (const std::string& shot : raw.screenshots) cl.screenshots.push_back(CheckedScreenshot(shot));
  if (app.count("--opl")) cl.opl = CheckedOpl(raw.opl);
  if (app.count("--scale")) {
    const auto scale = ParseWhole(raw.scale, 1, kMaxScale);
    if (!scale)
      throw BadValue{"--scale: \"" + raw.scale + "\" is not a whole number from 1 to " + std::to_string(kMaxScale)};
    cl.scale = static_cast<int>(*scale);
  }
  if (app.count("--loop-rate")) {
    // The upper bound lies well inside uint32_t, so the cast below cannot cut the value.
    const auto rate = ParseWhole(raw.loopRate, 1, 1'000'000'000);
    if (!rate) throw BadValue{"--loop-rate: \"" + raw.loopRate + "\" is not a whole number from 1 to 1000000000"};
    cl.loopRate = static_cast<uint32_t>(*rate);
  }
  if (app.count("--line-cost")) {
    // Every line must cost some time: at no cost a "goto" loop would never reach a time bound.
    const auto micros = ParseDecimal(raw.lineCost);
    // Adding 0.5 before the cast rounds to the nearest unit. The result 0 stands for every
    // refusal: text that is no number, more than 1000000 microseconds, or a cost so small that it
    // rounds to nothing. The limit is tested before the multiplication, which keeps huge values
    // away from the cast.
    const ShowTime cost =
        micros && *micros <= 1e6 ? static_cast<ShowTime>(*micros * static_cast<double>(kUnitsPerMicrosecond) + 0.5) : 0;
    if (cost <= 0) {
      throw BadValue{"--line-cost: \"" + raw.lineCost + "\" is not a number of microseconds above 0 and up to 1000000"};
    }
    cl.lineCost = cost;
  }
  for (const char* option : {"--wav", "--transcript", "--fm-log", "--trace", "--lyrics", "--video", "--tap-log"}) {
    // Captures takes an empty path to mean that no such output is wanted, so without this check an
    // empty name would quietly record nothing.
    if (app.count(option) && app[option]->as<std::string>().empty())
      throw BadValue{std::string(option) + ": needs a file name"};
  }
  // Captures::WriteLyrics relies on this check and uses the format without testing it. The hyphen
  // is let through because it has no extension and is written as LRC.
  if (app.count("--lyrics") && cl.lyrics != "-" && !LyricsFormatOf(cl.lyrics.string())) {
    throw BadValue{"--lyrics: \"" + cl.lyrics.string() + "\" needs the extension .lrc, .srt or .ass"};
  }
  CheckVideo(app, raw, cl);
  // cl.script stays unset when no script was typed, and both the --check test below and
  // CheckWebPage depend on that difference.
  if (app.count("SCRIPT")) cl.script = raw.script;
  if (cl.check && !cl.script) throw BadValue{"--check: needs the SHOW to check (a script, or a show folder)"};
  CheckWebPage(app, raw, cl);
}

}  // namespace

// Returns the options with status 0 when the run may go on. Help and version requests print to out
// and return no options, also with status 0, so a caller must look at the options and not at the
// status alone to know whether to run. Errors go to err with the usage line and give
// kStatusBadCommandLine.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Sirvane plays karaoke and multimedia show scripts: in a window with sound, or headless, "
      "faster than real time, writing screenshots, sound and transcripts.",
      "sirvane"};
  RawOptions raw;
  CommandLine cl;
  AddOptions(app, raw, cl);
  app.footer(ExitStatusHelp());
  std::string message;
  try {
    app.parse(argc, argv);
    CheckValues(app, raw, cl);
    return {cl, 0};
  } catch (const CLI::CallForHelp&) {
    // CLI11 derives its help and version requests from ParseError, so their handlers must stand
    // before that one; otherwise --help would end as a bad command line.
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    message = e.what();
  } catch (const BadValue& e) {
    message = e.message;
  }
  // Reached only from the two error handlers, since the other paths have returned; both kinds of
  // error therefore get the same prefix and usage line.
  err << "sirvane: " << message << "\n" << CLI::Formatter().make_usage(&app, app.get_name());
  return {std::nullopt, kStatusBadCommandLine};
}

}  // namespace sirvane
