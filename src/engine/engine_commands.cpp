// The engine's own commands: labels ("frame", "goto") and chaining ("run", "end", "quit", "quits").
#include "engine/arguments.h"
#include "engine/command_table.h"
#include "engine/labels.h"
#include "engine/runtime.h"
#include "engine/script_loader.h"
#include "engine/state_reset.h"
#include "graphics/video_setup.h"
#include "sound/fm_driver.h"
#include "sound/music_player.h"

namespace sirvane {

namespace {

void Frame(Runtime& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
}

void Goto(Runtime& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  JumpToLabel(rt, rt.args.ArgumentWord);
}

// The script named by ScriptName from its first line, with the screen and the state reset.
void StartScript(Runtime& rt) {
  rt.script.ScriptMode = 1;
  SetUpVideo(rt);
  LoadScript(rt);
  ResetState(rt);
  ScanLabels(rt);
}

void Run(Runtime& rt) {
  ReadText(rt, rt.script.ScriptName);
  StartScript(rt);
  rt.script.LineHandled = 1;
}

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
  rt.script.ScriptMode = 1;
}

void Quit(Runtime& rt) {
  StopShow(rt);
  rt.script.ScriptName = "menu.sys";
  StartScript(rt);
  RestoreStandardRate(rt);
}

void Quits(Runtime& rt) {
  StopShow(rt);
  RestoreStandardRate(rt);
}

}  // namespace

void AddEngineCommands(CommandBodies& bodies) {
  bodies.Set(Command::Frame, Frame);
  bodies.Set(Command::Goto, Goto);
  bodies.Set(Command::Run, Run);
  bodies.Set(Command::End, End);
  bodies.Set(Command::Quit, Quit);
  bodies.Set(Command::Quits, Quits);
}

}  // namespace sirvane
