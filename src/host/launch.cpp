#include "host/launch.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "checker/show_checker.h"
#include "host/headless_host.h"
#include "host/interrupt_watch.h"
#include "host/window_host.h"
#include "host/window_title.h"
#include "interpreter/program.h"
#include "interpreter/runtime.h"

namespace sirvane {

namespace {

MachineOptions MachineOptionsOf(const CommandLine& cl, const ShowLocation& show) {
  MachineOptions options;
  options.loopRate = cl.loopRate;
  options.lineCost = cl.lineCost;
  options.opl = cl.opl;
  options.showFolder = show.folder;
  options.allowOutsideFiles = cl.allowOutsideFiles;
  return options;
}

CaptureOptions CaptureOptionsOf(const CommandLine& cl, RunOutputs& outputs) {
  CaptureOptions options;
  options.screenshots = cl.screenshots;
  options.wav = cl.wav;
  options.transcript = cl.transcript;
  options.fmLog = cl.fmLog;
  options.trace = cl.trace;
  options.lyrics = cl.lyrics;
  options.video = cl.video;
  options.outputs = &outputs;
  return options;
}

// Every file the run will write, named on its command line: one line per capture.
void DeclareOutputs(const CommandLine& cl, RunOutputs& outputs) {
  for (const ScreenshotRequest& shot : cl.screenshots) outputs.Declare("--screenshot", "screenshot", shot.file);
  if (!cl.wav.empty()) outputs.Declare("--wav", "WAV file", cl.wav);
  if (!cl.transcript.empty())
    outputs.Declare("--transcript", "transcript", cl.transcript, OutputTarget::FileOrStandardOutput);
  if (!cl.fmLog.empty()) outputs.Declare("--fm-log", "FM log", cl.fmLog, OutputTarget::FileOrStandardOutput);
  if (!cl.video.file.empty()) outputs.Declare("--video", "video file", cl.video.file);
  if (!cl.lyrics.empty()) outputs.Declare("--lyrics", "lyrics", cl.lyrics, OutputTarget::FileOrStandardOutput);
  // "-" writes the trace among Sirvane's own messages, on standard error.
  if (!cl.trace.empty() && cl.trace != kStandardOutputName) outputs.Declare("--trace", "trace", cl.trace);
}

// A signal that came after the last platform call still decides the status of a clean end.
int StatusAfterSignals(int status, InterruptWatch& interrupt) {
  const auto end = interrupt.TakeEnd();
  if (!end || status != 0) return status;
  std::cerr << end->message << "\n";
  return end->exitStatus;
}

// Standard input is typed (one key every 30 ms) with --keys -, and in keyboard mode when it
// is not a terminal; a show run from a shell loop leaves the loop's input alone. It is read a
// line at a time as the run reaches it, so the show starts at once.
std::unique_ptr<TypedInput> StandardInputKeys(const CommandLine& cl) {
  const bool terminal = isatty(STDIN_FILENO);
  if (!cl.keysFromStandardInput && (cl.script || terminal)) return nullptr;
  if (terminal)
    std::cerr << "sirvane: --keys -: each line typed on the terminal is typed into the show (Ctrl+D ends)\n";
  return std::make_unique<TypedInput>(STDIN_FILENO, std::cerr);
}

struct ShowEnd {
  int status = 0;
  std::string errorReport;  // where the script stopped on an error, when it did
};

// Runs the show program; RunEnded normally stops inside it, this is the last safety net.
ShowEnd RunShow(Machine& machine, const std::optional<std::string>& scriptName) {
  try {
    Runtime rt(machine);
    const int status = RunProgram(rt, scriptName);
    return {status, rt.script.errorReport};
  } catch (const RunEnded& end) {
    if (!end.message.empty()) std::cerr << end.message << "\n";
    return {end.exitStatus, ""};
  }
}

int RunHeadless(const CommandLine& cl, const ShowLocation& show, RunOutputs& outputs, InterruptWatch& interrupt) {
  HeadlessOptions options;
  options.until = cl.until;
  if (cl.keys) options.keys = *cl.keys;
  options.captures = CaptureOptionsOf(cl, outputs);
  options.interrupt = &interrupt;
  if (!cl.quiet && isatty(STDERR_FILENO)) options.progress = &std::cerr;
  HeadlessHost host(std::move(options));
  const MachineOptions machineOptions = MachineOptionsOf(cl, show);
  if (!host.StartCaptures(machineOptions.sampleRateHz)) return outputs.FailureStatus();
  if (auto input = StandardInputKeys(cl)) host.TypeInput(std::move(input));
  Machine machine(machineOptions, &host);
  const int status = RunShow(machine, show.scriptName).status;
  machine.FinishWarnings();
  host.Finish(machine);
  return status;
}

// Exit status when there is no display to open a window on.
constexpr int kStatusNoDisplay = 1;

int RunInWindow(const CommandLine& cl, const ShowLocation& show, RunOutputs& outputs, InterruptWatch& interrupt) {
  WindowOptions options;
  options.scale = cl.scale;
  options.fullscreen = cl.fullscreen;
  options.title = WindowTitle(show);
  options.until = cl.until;
  if (cl.keys) options.keys = *cl.keys;
  options.captures = CaptureOptionsOf(cl, outputs);
  options.interrupt = &interrupt;
  const MachineOptions machineOptions = MachineOptionsOf(cl, show);
  WindowHost host(std::move(options));
  if (!host.StartCaptures(machineOptions.sampleRateHz)) return outputs.FailureStatus();
  if (!host.Open(machineOptions.sampleRateHz)) return kStatusNoDisplay;
  if (cl.keysFromStandardInput) host.TypeInput(StandardInputKeys(cl));
  Machine machine(machineOptions, &host);
  const ShowEnd end = RunShow(machine, show.scriptName);
  machine.FinishWarnings();
  host.Finish(machine);
  if (!end.errorReport.empty()) host.ShowLastWords(machine, end.errorReport);
  return end.status;
}

// --check: a show folder stands for its menu.sys.
int Check(const std::string& show) {
  std::error_code error;
  if (std::filesystem::is_directory(show, error)) return CheckShow(show, "menu.sys", std::cout, std::cerr);
  const ShowLocation location = LocateShow(show);
  return CheckShow(location.folder, *location.scriptName, std::cout, std::cerr);
}

}  // namespace

int RunFromCommandLine(const CommandLine& cl) {
  if (cl.check) {
    ReleaseEndSignals();  // a check ends at a signal as any program does
    return Check(*cl.script);
  }
  InterruptWatch interrupt;  // before any thread starts
  const ShowLocation show = LocateShow(cl.script);
  RunOutputs outputs;
  DeclareOutputs(cl, outputs);
  if (const auto problem = outputs.PathProblem(show, cl.force)) {
    std::cerr << "sirvane: " << *problem << "\n";
    return kStatusBadCommandLine;
  }
  const int status =
      cl.headless ? RunHeadless(cl, show, outputs, interrupt) : RunInWindow(cl, show, outputs, interrupt);
  return StatusAfterSignals(StatusAfterOutputs(status, outputs), interrupt);
}

}  // namespace sirvane
