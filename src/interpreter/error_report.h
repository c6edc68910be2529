// Reporting an unhandled or failed line: on standard output in script mode, on screen in keyboard mode.
#pragma once

namespace sirvane {

struct Runtime;

// Runs when LineHandled is 0 or LineError is not 0. Script mode: text mode, the message with
// LineNumber and ArgumentCursor, and the end of the script. Keyboard mode: the short form
// drawn on the screen (and sent to the transcript).
void ReportLineErrors(Runtime& rt);

}  // namespace sirvane
