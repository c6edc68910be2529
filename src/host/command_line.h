// The command line: sirvane [OPTIONS] [SCRIPT], every value checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "capture/captures.h"
#include "capture/show_location.h"
#include "capture/video_settings.h"
#include "host/key_schedule.h"
#include "platform/machine.h"

namespace sirvane {

inline constexpr int kStatusBadCommandLine = 2;
inline constexpr int kDefaultScale = 3;
inline constexpr int kMaxScale = 16;

struct CommandLine {
  bool headless = false;
  bool check = false;  // --check: check the show, run nothing
  std::optional<ShowTime> until;
  std::optional<std::vector<ScheduledKey>> keys;  // nothing: no --keys given (or "-")
  bool keysFromStandardInput = false;             // --keys -: typed text from standard input
  std::vector<ScreenshotRequest> screenshots;
  std::filesystem::path wav;
  std::filesystem::path transcript;
  std::filesystem::path fmLog;
  std::filesystem::path trace;   // "-": standard error
  std::filesystem::path lyrics;  // "-": standard output
  VideoSettings video;           // file empty: no video
  bool quiet = false;            // no progress line
  OplCore opl = OplCore::Nuked;
  int scale = kDefaultScale;
  bool fullscreen = false;
  uint32_t loopRate = kDefaultLoopRate;
  ShowTime lineCost = kDefaultLineCost;
  bool allowOutsideFiles = false;
  bool force = false;                 // outputs may replace files of the show (never its tap log)
  std::optional<std::string> script;  // nothing: keyboard mode
};

struct ParsedCommandLine {
  std::optional<CommandLine> commandLine;  // nothing: exit at once with `exitStatus`
  int exitStatus = 0;                      // 0 after --help, 2 after a bad command line
};

// --help goes to `out`; a bad option or value to `err`, as a "sirvane: " message and the usage.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace sirvane
