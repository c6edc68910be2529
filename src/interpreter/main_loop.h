// The interpreter's main loop: fetch, look up, run, then the fixed tests after every line.
#pragma once

namespace sirvane {

struct Runtime;

// Runs lines until a script ends (EndRequested in script mode, or an error reported).
void RunMainLoop(Runtime& rt);

// The command of the line in LineBuffer, after the per-line resets (LineHandled and the three
// shape settings): the command word looked up in the table and its body run.
void ExecuteCommand(Runtime& rt);

// One line as every pass of the loop runs it once it is fetched: ExecuteCommand, then
// AfterCommand.
void ExecuteLine(Runtime& rt);

// The words outside the command table, the assignments and the keys tested after the
// command of every line, and the error report, in their fixed order.
void AfterCommand(Runtime& rt);

}  // namespace sirvane
