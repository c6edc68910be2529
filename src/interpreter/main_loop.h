// The interpreter's main loop: fetch, look up, run, then the fixed tests after every line.
#pragma once

namespace sirvane {

struct Runtime;

// Runs lines until a script ends (EndRequested in script mode, or an error reported).
void RunMainLoop(Runtime& rt);

// The words outside the command table, the assignments and the keys tested after the
// command of every line, and the error report, in their fixed order.
void AfterCommand(Runtime& rt);

}  // namespace sirvane
