/*
 * Makes a runtime look as if a script line had just been fetched, then hands it to ExecuteCommand
 * or ExecuteLine.
 */
#include "support/command_line_runner.h"

#include "interpreter/main_loop.h"
#include "interpreter/runtime.h"
#include "language/line_fetch.h"

namespace sirvane::testing {

namespace {

void PlaceLine(Runtime& rt, const std::string& line) {
  rt.script.LineBuffer = line;
  // An error left by an earlier line must not carry over.
  rt.script.LineError = 0;
  StartLine(rt, rt.script.CommandWord);
}

}  // namespace

void RunCommandOfLine(Runtime& rt, const std::string& line) {
  PlaceLine(rt, line);
  ExecuteCommand(rt);
}

void RunWholeLine(Runtime& rt, const std::string& line) {
  PlaceLine(rt, line);
  ExecuteLine(rt);
}

}  // namespace sirvane::testing
