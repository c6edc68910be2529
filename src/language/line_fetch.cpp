#include "language/line_fetch.h"

#include <algorithm>

#include "language/arguments.h"
#include "language/line_context.h"
#include "language/script_location.h"

namespace sirvane {

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kBackspace = 8;

// A script line: leading spaces skipped, the bytes up to the LF or the end of the script.
// The line ends at a zero byte as well, as a terminated line does.
void FetchScriptLine(ScriptCells& s) {
  s.LineNumber = static_cast<int16_t>(s.LineNumber + 1);
  s.fileLine = s.nextFileLine++;
  s.lineStart = std::min(s.ScriptPosition, s.ScriptLength());
  s.LineBuffer.assign(ScriptLineAt(s.ScriptBuffer, s.lineStart));
  const size_t end = s.ScriptBuffer.find('\n', static_cast<size_t>(s.lineStart));
  s.ScriptPosition = end == std::string::npos ? s.ScriptLength() + 1 : static_cast<int32_t>(end) + 1;
}

void MoveTextCursor(LineContext& rt) { rt.gfx.GfxSetTextPosition(rt.script.TextRow, rt.script.TextColumn); }

void EchoCharacter(LineContext& rt, char c) {
  rt.gfx.GfxOutText(std::string_view(&c, 1));
  ++rt.script.TextColumn;
  MoveTextCursor(rt);
  rt.script.LineBuffer.push_back(c);
}

// Backspace on an empty line does nothing. The cursor goes back onto the blank it drew, so
// the next character takes the place of the one removed.
void EraseCharacter(LineContext& rt) {
  if (rt.script.LineBuffer.empty()) return;
  --rt.script.TextColumn;
  MoveTextCursor(rt);
  rt.gfx.GfxOutText(" ");
  MoveTextCursor(rt);
  rt.script.LineBuffer.pop_back();
}

void EndTypedLine(LineContext& rt) {
  ScriptCells& s = rt.script;
  rt.machine.RecordText("(keyboard)", s.LineBuffer);
  s.LineBuffer.push_back('\r');
  s.TextColumn = 1;
  s.TextRow = static_cast<int16_t>(s.TextRow + 1);
  MoveTextCursor(rt);
}

// The line editor on the graphics screen: printable characters are echoed, Backspace
// removes the last one, Enter ends the line; every other key is ignored.
void FetchTypedLine(LineContext& rt) {
  Machine& m = rt.machine;
  rt.script.LineNumber = 1;
  if (rt.script.scriptPath.empty()) rt.script.fileLine = 1;  // a line typed for a script keeps the script's line
  MoveTextCursor(rt);
  const KeyWait wait(m, LocationText(CurrentLocation(rt)));
  for (;;) {
    while (!m.KeyWaiting()) m.Idle();
    rt.gfx.GfxSetTextColour(7);
    const uint8_t c = static_cast<uint8_t>(m.ReadKey() & 0xFF);
    if (c == kEnter) break;
    if (c >= 32 && c <= 127) {
      EchoCharacter(rt, static_cast<char>(c));
    } else if (c == kBackspace) {
      EraseCharacter(rt);
    }
  }
  EndTypedLine(rt);
}

}  // namespace

void FetchLine(LineContext& rt, std::string& destination) {
  ScriptCells& s = rt.script;
  s.LineBuffer.clear();
  if (s.ScriptMode == 1) {
    FetchScriptLine(s);
    rt.machine.ChargeLineBytes(s.LineBuffer.size());
  } else {
    FetchTypedLine(rt);
  }
  StartLine(rt, destination);
  if (s.ScriptPosition >= s.ScriptLength()) s.EndRequested = 1;
}

void StartLine(LineContext& rt, std::string& destination) {
  rt.args.ArgumentCursor = 0;
  ReadFirstWord(rt, destination);
}

void FetchKeyboardLine(LineContext& rt, std::string& destination) {
  const uint8_t savedMode = rt.script.ScriptMode;
  rt.script.ScriptMode = 0;
  FetchLine(rt, destination);
  rt.script.ScriptMode = savedMode;
}

}  // namespace sirvane
