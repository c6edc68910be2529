// "sirvane --check SHOW": every script a show can reach, checked line by line without running it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "checker/diagnostics.h"
#include "checker/line_checker.h"

namespace sirvane {

inline constexpr int kStatusCheckFoundErrors = 1;
inline constexpr int kStatusShowMissing = 4;

// Checks the script `scriptName` (named as on the command line, without ".qap", or
// "menu.sys") of the show in `showFolder`, then every script it leads to: "run", "quit" back
// to menu.sys, the entries of "selectf". Writes the diagnostics and a summary line to `out`.
// Returns 0, kStatusCheckFoundErrors when there is an error, or kStatusShowMissing (with a
// message on `err`) when the script cannot be opened. Runs nothing and writes no file.
int CheckShow(const std::filesystem::path& showFolder, const std::string& scriptName, std::ostream& out,
              std::ostream& err);

// Texts to check in place of the files of their scripts (an editor's unsaved scripts), by the
// normal path of the file.
using ScriptTexts = std::map<std::filesystem::path, std::string>;

struct ShowCheck {
  std::vector<Diagnostic> diagnostics;
  std::vector<std::string> scripts;          // every script checked, as the diagnostics name its file
  std::string missingScript;                 // the first script's file name, when it cannot be opened
  std::vector<std::filesystem::path> files;  // the scripts checked and the files they name, each there
};

// The check of CheckShow, given back: a script with a text in `texts` is checked as that text
// (a file need not exist), every other as its file. `songs` keeps the songs measured, for the
// next check of the same show. With `fromShowStart` the first script starts the run, as on the
// command line (all variables zero, no song, no text file); otherwise (a script an editor shows,
// which other scripts may lead to) nothing is known at its start.
ShowCheck CheckShowScripts(const std::filesystem::path& showFolder, const std::string& scriptName,
                           const ScriptTexts& texts, SongCache& songs, bool fromShowStart = false);

// The files a run of the show can reach, as CheckShow follows it: every script it leads to and
// every file their lines name that is there (names computed while the show runs are not
// seen). Nothing, after the message on `err`, when the script cannot be opened.
std::optional<std::vector<std::filesystem::path>> ReachableShowFiles(const std::filesystem::path& showFolder,
                                                                     const std::string& scriptName, std::ostream& err);

}  // namespace sirvane
