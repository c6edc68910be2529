#include "interpreter/program.h"

#include <new>

#include "graphics/drawing_state.h"
#include "graphics/video_setup.h"
#include "interpreter/main_loop.h"
#include "interpreter/state_reset.h"
#include "language/labels.h"
#include "language/script_loader.h"
#include "platform/ports.h"
#include "platform/run_ended.h"
#include "sound/card_levels.h"
#include "sound/sound_state.h"
#include "sound/tick_handler.h"
#include "timers/timer_state.h"

namespace sirvane {

namespace {

constexpr int kStatusOutOfMemory = 3;
constexpr size_t kScriptBlock = 32000;
constexpr size_t kFontBlock = 10000;
constexpr size_t kReserveBlock = 8000;

// The three blocks held for the whole run; false when one cannot be had.
bool TakeMemoryBlocks(Runtime& rt) {
  try {
    rt.script.ScriptBuffer.reserve(kScriptBlock);
    rt.drawing.FontArea.reserve(kFontBlock);
    rt.script.ReserveBlock.resize(kReserveBlock);
  } catch (const std::bad_alloc&) {
    rt.machine.StandardOutput() << "memory allocation error \n" << std::flush;
    return false;
  }
  return true;
}

// Keyboard mode only: one line naming the program and the way out.
void ShowBanner(Runtime& rt) {
  if (rt.script.ScriptMode == 1) return;
  const std::string banner = "Sirvane " SIRVANE_VERSION " - \"quits\" leaves";
  rt.gfx.GfxSetTextColour(7);
  rt.gfx.GfxSetTextPosition(rt.script.TextRow, 1);
  rt.gfx.GfxOutText(banner);
  rt.machine.RecordText("(banner)", banner);
  rt.script.TextRow = static_cast<int16_t>(rt.script.TextRow + 1);
}

// Start-up from the state reset up to the banner (the memory blocks are taken before).
void StartUp(Runtime& rt, const std::optional<std::string>& scriptName) {
  if (scriptName) {
    rt.script.ScriptName = *scriptName;
    rt.script.ScriptMode = 1;
  }
  rt.drawing.VideoModeSetting = 2;
  LoadScript(rt);
  InstallTickHook(rt);
  SetUpVideo(rt);
  if (rt.script.ScriptMode == 1) ScanLabels(rt);
  ShowBanner(rt);
}

void SendStartLevels(Runtime& rt) {
  rt.sound.CardReady = 0;
  rt.script.ScriptMode = 0;
  rt.sound.OutputLevel = 0;
  rt.script.CardLevelA = rt.script.CardLevelB = 150;
  SendCardLevels(rt);
  rt.machine.Out(port::kOutputLevel, 0);
}

void Report(Runtime& rt, const RunEnded& ended, int& status) {
  if (!ended.message.empty()) rt.machine.StandardError() << ended.message << '\n' << std::flush;
  if (status == 0) status = ended.exitStatus;
}

// One shutdown step; an end from outside during it is reported and the next step still runs.
template <typename Step>
void ShutdownStep(Runtime& rt, int& status, Step step) {
  try {
    step();
  } catch (const RunEnded& ended) {
    Report(rt, ended, status);
  }
}

void ShutDown(Runtime& rt, int& status) {
  rt.script.ScriptBuffer.clear();
  rt.script.ScriptBuffer.shrink_to_fit();
  ShutdownStep(rt, status, [&rt] { RemoveTickHook(rt); });
  ShutdownStep(rt, status, [&rt] { rt.machine.BiosSetVideoMode(3); });
  if (rt.timers.TapLogEnabled == 1 && rt.bodies.writeTimeLog) {
    ShutdownStep(rt, status, [&rt] { rt.bodies.writeTimeLog(rt); });
  }
  ShutdownStep(rt, status, [&rt] { rt.gfx.GfxSetVideoMode(rt.drawing.ErrorTextMode); });
}

}  // namespace

int RunProgram(Runtime& rt, const std::optional<std::string>& scriptName) {
  int status = 0;
  try {
    ResetState(rt);
    SendStartLevels(rt);
    if (!TakeMemoryBlocks(rt)) return kStatusOutOfMemory;
    StartUp(rt, scriptName);
    RunMainLoop(rt);
  } catch (const RunEnded& ended) {
    Report(rt, ended, status);
  } catch (const std::bad_alloc&) {
    // The shutdown frees the script first, so the tap log can still be written.
    Report(rt, RunEnded{kStatusOutOfMemory, "sirvane: out of memory; the run ends"}, status);
  }
  ShutDown(rt, status);
  if (status == 0 && !rt.script.errorReport.empty()) status = kStatusErrorReport;
  return status;
}

}  // namespace sirvane
