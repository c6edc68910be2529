// The interpreter's own commands: labels ("frame", "goto"), chaining ("run", "end", "quit",
// "quits"), "set" and "undo".
#include "interpreter/interpreter_commands.h"

#include "graphics/video_setup.h"
#include "interpreter/runtime.h"
#include "interpreter/set_command.h"
#include "interpreter/state_reset.h"
#include "language/arguments.h"
#include "language/labels.h"
#include "language/row_body.h"
#include "language/script_loader.h"
#include "sound/fm_driver.h"
#include "sound/music_player.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

// Reads its label only to move the cursor past it. LineHandled is set to 1 because AfterCommand
// reports a syntax error for a line that leaves it 0.
void Frame(Runtime& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
}

// The label may be a quoted text or a variable reference such as A$, since ReadText takes both.
void Goto(Runtime& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  JumpToLabel(rt, rt.args.ArgumentWord);
}

// The script named by ScriptName from its first line, with the screen and the state reset.
void StartScript(Runtime& rt) {
  // Switches a run begun in keyboard mode to script mode, where an end request or a line error
  // stops the main loop. The labels are scanned last, once the new script has been loaded.
  rt.script.ScriptMode = 1;
  SetUpVideo(rt);
  LoadScript(rt);
  ResetState(rt);
  ScanLabels(rt);
}

// ReadText leaves ScriptName as it was when the line has neither a quoted text nor a variable
// reference, so a bare "run" starts the current script again.
void Run(Runtime& rt) {
  ReadText(rt, rt.script.ScriptName);
  StartScript(rt);
  rt.script.LineHandled = 1;
}

// The main loop heeds EndRequested only in script mode, and only after AfterCommand has finished
// this line; in keyboard mode the loop goes on.
void End(Runtime& rt) {
  rt.script.LineHandled = 1;
  rt.script.EndRequested = 1;
}

// The song stops, the chip falls silent and the script run ends.
void StopShow(Runtime& rt) {
  rt.script.LineHandled = 1;
  rt.sound.CardReady = 0;
  rt.sound.SongRunning = 0;
  SilenceChip(rt);
  rt.script.EndRequested = 1;
  // Without script mode the loop would ignore EndRequested, and "quits" typed at the keyboard
  // would not leave.
  rt.script.ScriptMode = 1;
}

// ScriptName must be replaced before StartScript, which loads the script it names.
void Quit(Runtime& rt) {
  StopShow(rt);
  rt.script.ScriptName = kMenuScript;
  StartScript(rt);
  RestoreStandardRate(rt);
}

// Does not run ResetState, unlike "quit", so TapLogEnabled keeps its value and the shutdown can
// still write the time log.
void Quits(Runtime& rt) {
  StopShow(rt);
  RestoreStandardRate(rt);
}

// The enumerator's value is the row's number, and for an InTable row also its place in the command
// table.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRowOn<Runtime> kRows[] = {
    {{"set",
      "Changes a setting: the key (see Keys of set) says which, and its own arguments follow. A key that is none of "
      "them does nothing.",
      N(Command::Set), Dispatch::InTable, {arg::Of(ArgumentKind::SetKey, "key")}}, SetCommand},
    {{"frame",
      "Defines the label, where goto, select and onkey continue (at the line after it). When run it does nothing.",
      N(Command::Frame), Dispatch::InTable, {arg::Label().As(ArgumentRole::LabelDefinition)}}, Frame},
    {{"goto",
      "Continues after the frame line of the label, whatever the case of its letters; a missing label is reported "
      "and the script goes on from its start. On the script's last line it ends the script instead.",
      N(Command::Goto), Dispatch::InTable, {arg::Label()}, LineMark::Handled, LineEffect::Jumps}, Goto},
    {{"run",
      "Starts the script afresh: the screen set up again, key bindings and the tap log cleared, variables kept. A "
      "script that cannot be opened ends the show with status 4.",
      N(Command::Run), Dispatch::InTable, {arg::File("script", kScriptExtension).As(ArgumentRole::Script)},
      LineMark::Handled, LineEffect::Ends}, Run},
    {{"end",
      "Ends the show.",
      N(Command::End), Dispatch::InTable, {}, LineMark::Handled, LineEffect::Ends}, End},
    {{"quit",
      "Stops the music and returns to menu.sys, started afresh as by run.",
      N(Command::Quit), Dispatch::InTable, {}, LineMark::Handled, LineEffect::RunsMenu}, Quit},
    {{"quits",
      "Stops the music and leaves Sirvane.",
      N(Command::Quits), Dispatch::InTable, {}, LineMark::Handled, LineEffect::Ends}, Quits},
    {{"undo",
      "What an empty line reads as; does nothing.",
      N(Command::Undo), Dispatch::AfterTable, {}}, NarrowBody<AcceptLine>},
};
// clang-format on

}  // namespace

// The span points at a constant array of static storage, so it stays valid for the whole run.
std::span<const CommandRowOn<Runtime>> InterpreterCommandRows() { return kRows; }

}  // namespace sirvane
