// One run from a parsed command line: the machine, the host, the show program, the captures.
#pragma once

#include "host/command_line.h"

namespace sirvane {

// Returns the exit status.
int RunFromCommandLine(const CommandLine& commandLine);

}  // namespace sirvane
