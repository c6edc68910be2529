// Runs one script line's command in-process, with the main loop's own code.
#pragma once

#include <string>

namespace sirvane {
struct Runtime;
}

namespace sirvane::testing {

// Places `line` in LineBuffer as a fetch leaves it (LineError cleared, the first word read into
// CommandWord), then runs its command as every pass of the main loop does (ExecuteCommand:
// the per-line resets, the lookup, the body). The tests after the command do not run.
void RunCommandOfLine(Runtime& rt, const std::string& line);

// The same, then the tests after the command (ExecuteLine): the words tested after the table
// ("input", "select", "onkey", ...), the assignments, the keys and the error report.
void RunWholeLine(Runtime& rt, const std::string& line);

}  // namespace sirvane::testing
