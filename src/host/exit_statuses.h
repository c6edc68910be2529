// The exit statuses of sirvane and when each is given: the one table that --help, the manual
// page (made from --help) and the README's table say; a test holds the README to it.
#pragma once

#include <array>
#include <string>

namespace sirvane {

struct ExitStatusRow {
  int status;
  const char* when;  // `quoted` words are options and commands
};

inline constexpr std::array kExitStatuses{
    ExitStatusRow{0, "a normal end: the script ends, `quits`, the window is closed, `--until` is reached"},
    ExitStatusRow{1, "no display to open the window on (use `--headless`); `--check` found an error"},
    ExitStatusRow{2, "a bad command line: a message and the usage on standard error"},
    ExitStatusRow{3,
                  "the memory error, or memory running out during the run (after the normal shutdown), or for the "
                  "video (its module, an encoder, a frame) or a thread"},
    ExitStatusRow{4,
                  "a file cannot be opened or created (a script, a voice file, the tap log, the video, the show "
                  "`--check` was given), or an output (screenshot, WAV, video, transcript, FM log, trace, lyrics) "
                  "could not be created or written"},
    ExitStatusRow{5,
                  "the script stopped on an error report (its message on standard output, and `sirvane: FILE:LINE: "
                  "...` with the line on standard error)"},
    ExitStatusRow{124,
                  "a headless run without `--until` reached its bound of 3600 s of show time, or waits for a key "
                  "that nothing is left to press"},
    ExitStatusRow{129, "SIGHUP (the terminal closed)"},
    ExitStatusRow{130, "Ctrl+C (SIGINT)"},
    ExitStatusRow{143, "SIGTERM (`kill`, `timeout`)"},
};

// The table as the end of --help writes it: "Exit status:", then one line a status, the
// `quotes` left out.
std::string ExitStatusHelp();

}  // namespace sirvane
