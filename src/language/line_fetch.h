// Fetching the next line: from ScriptBuffer in script mode, from the line editor in keyboard mode.
#pragma once

#include <string>

namespace sirvane {

struct LineContext;

// Fills LineBuffer with the next line, sets ArgumentCursor to 0 and reads the first word
// into `destination`; sets EndRequested once the position reaches the end of the script.
void FetchLine(LineContext& rt, std::string& destination);

// The reading of a line just placed in LineBuffer: ArgumentCursor to 0 and the first word
// into `destination`.
void StartLine(LineContext& rt, std::string& destination);

// FetchLine from the line editor, also in script mode (ScriptMode is restored afterwards).
void FetchKeyboardLine(LineContext& rt, std::string& destination);

}  // namespace sirvane
