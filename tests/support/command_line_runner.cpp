#include "support/command_line_runner.h"

#include "interpreter/main_loop.h"
#include "language/line_fetch.h"
#include "language/runtime.h"

namespace sirvane::testing {

void RunCommandOfLine(Runtime& rt, const std::string& line) {
  rt.script.LineBuffer = line;
  rt.script.LineError = 0;
  StartLine(rt, rt.script.CommandWord);
  ExecuteCommand(rt);
}

}  // namespace sirvane::testing
