/*
 * Runs the script or keyboard lines one by one until LoopEnds says stop. Each pass fetches a line,
 * runs its command by number, then tries the words outside the table, the assignments and the
 * waiting key. The steps share LineHandled, LineError and LastKey: a body marks the line as
 * handled, a key step that uses a key clears it for the steps after it, and the error report comes
 * last.
 */
#include "interpreter/main_loop.h"

#include "graphics/drawing_state.h"
#include "interpreter/command_table.h"
#include "interpreter/error_report.h"
#include "interpreter/runtime.h"
#include "language/keywords.h"
#include "language/line_fetch.h"
#include "language/script_location.h"
#include "menus/menu_state.h"
#include "platform/bios_keys.h"
#include "sound/card_levels.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

// A line error stops only script mode in practice, because RunMainLoop clears LineError in
// keyboard mode before this test.
bool LoopEnds(const ScriptCells& s) { return (s.EndRequested == 1 && s.ScriptMode == 1) || s.LineError != 0; }

// The three drawing settings are cleared before each command, so a value set by one line does not
// reach the next.
void ResetLine(Runtime& rt) {
  rt.script.LineHandled = 0;
  rt.drawing.FillPattern = 0;
  rt.drawing.Rotation = 0;
  rt.drawing.TopFaceFill = 0;
}

// A word not in the table gives kCommandCount and runs nothing; LineHandled then stays 0 for the
// later tests.
void RunCommand(Runtime& rt) {
  const int16_t number = LookUpCommand(rt.script.CommandWord);
  if (number < kCommandCount) rt.bodies.commands[static_cast<size_t>(number)](rt);
}

// The words tested by name after the command, then the assignment whose suffix is the word's
// second character.
void WordsAfterTheTable(Runtime& rt) {
  const std::string& word = rt.script.CommandWord;
  for (size_t i = 0; i < kWordsAfterTable; ++i) {
    if (EqualsIgnoringCase(word, kWordsAfterTableNames[i])) rt.bodies.afterTable[i](rt);
  }
  // The second character of "A$" is '$', which selects the string assignment; a one-letter word
  // yields '\0'.
  const char suffix = word.size() > 1 ? word[1] : '\0';
  for (size_t i = 0; i < kAssignmentCount; ++i) {
    if (suffix == kAssignmentSuffixes[i]) rt.bodies.assignments[i](rt);
  }
}

// Left raises Transpose by 1 and right lowers it by 1. When the keys are not enabled, LastKey is
// left for the key bindings.
void TempoKeys(Runtime& rt) {
  uint16_t& key = rt.script.LastKey;
  if (rt.sound.TempoKeysEnabled == 1 && key == kKeyLeft) {
    rt.sound.Transpose = static_cast<int16_t>(rt.sound.Transpose + 1);
    key = kNoKey;
  }
  if (rt.sound.TempoKeysEnabled == 1 && key == kKeyRight) {
    rt.sound.Transpose = static_cast<int16_t>(rt.sound.Transpose - 1);
    key = kNoKey;
  }
}

void CardLevelKeys(Runtime& rt) {
  if (rt.script.LastKey == kKeyIns) {
    RaiseCardLevels(rt);
    rt.script.LastKey = kNoKey;
  }
  if (rt.script.LastKey == kKeyDel) {
    LowerCardLevels(rt);
    rt.script.LastKey = kNoKey;
  }
}

// With no bindings the key stays in LastKey for later lines; otherwise it is dropped after one
// pass, matched or not.
void KeyBindings(Runtime& rt) {
  if (rt.menus.KeyBindings.empty()) return;
  rt.bodies.keyBindings(rt);
  rt.script.LastKey = kNoKey;
}

}  // namespace

void ExecuteCommand(Runtime& rt) {
  ResetLine(rt);
  RunCommand(rt);
}

void ExecuteLine(Runtime& rt) {
  ExecuteCommand(rt);
  AfterCommand(rt);
}

void AfterCommand(Runtime& rt) {
  WordsAfterTheTable(rt);
  rt.bodies.tapRecording(rt);
  TempoKeys(rt);
  CardLevelKeys(rt);
  KeyBindings(rt);
  // Must stay last: an assignment line is unknown to the command table and is still unhandled
  // until its own body has run.
  if (rt.script.LineHandled == 0 || rt.script.LineError != 0) ReportLineErrors(rt);
}

void RunMainLoop(Runtime& rt) {
  ScriptCells& s = rt.script;
  while (!LoopEnds(s)) {
    rt.machine.ChargeLinePass();
    s.LineError = 0;
    FetchLine(rt, s.CommandWord);
    if (rt.machine.Tracing()) TraceFetchedLine(rt);
    ExecuteLine(rt);
    if (s.ScriptMode == 0) s.LineError = 0;
  }
}

}  // namespace sirvane
