#include "interpreter/error_report.h"

#include <cstdio>
#include <string>

#include "graphics/drawing_state.h"
#include "interpreter/runtime.h"
#include "language/script_location.h"

namespace sirvane {

namespace {

struct ErrorMessages {
  const char* scriptFormat;  // with the line number and the argument cursor
  const char* shortForm;     // drawn in keyboard mode
  const char* kind;          // in the located report on standard error
};

constexpr ErrorMessages kSyntaxError{"syntax error on line %d ( %d )\n ", "syntax  error \n", "syntax error"};
constexpr ErrorMessages kObjectNameMessages{"object name error on line %d ( %d )\n ", "object name error \n",
                                            "object name error"};
constexpr ErrorMessages kFileOpenMessages{"file open error on line  %d (%d) \n", "file open error \n",
                                          "file open error"};

// "sirvane: FILE:LINE: KIND: TEXT" on standard error, kept with the message for the window's
// last screen.
void ReportLocation(Runtime& rt, const char* kind) {
  const ScriptLocation where = CurrentLocation(rt);
  const std::string report = "sirvane: " + LocationText(where) + ": " + kind + ": " + where.text + "\n";
  rt.machine.StandardError() << report << std::flush;
  rt.script.errorReport += report;
}

void Report(Runtime& rt, const ErrorMessages& messages) {
  ScriptCells& s = rt.script;
  if (s.ScriptMode == 1) {
    char text[96];
    std::snprintf(text, sizeof text, messages.scriptFormat, static_cast<int>(s.LineNumber),
                  static_cast<int>(rt.args.ArgumentCursor));
    rt.machine.StandardOutput() << text << std::flush;
    std::string shown = text;  // for the window: without the blank after the line end
    shown.erase(shown.find_last_not_of(" \n") + 1);
    rt.script.errorReport += shown + "\n";
    ReportLocation(rt, messages.kind);
    s.EndRequested = 1;
  } else {
    rt.gfx.GfxOutText(messages.shortForm);
    rt.RecordText(messages.shortForm);
    s.TextRow = static_cast<int16_t>(s.TextRow + 2);
  }
}

void PrepareScreen(Runtime& rt) {
  ScriptCells& s = rt.script;
  if (s.ScriptMode == 1) {
    rt.gfx.GfxSetVideoMode(rt.drawing.ErrorTextMode);
    return;
  }
  s.TextRow = static_cast<int16_t>(s.TextRow + 1);
  rt.gfx.GfxSetColour(7);
  rt.gfx.GfxSetTextColour(7);
  rt.gfx.GfxSetTextPosition(s.TextRow, s.TextColumn);
}

}  // namespace

void ReportLineErrors(Runtime& rt) {
  const ScriptCells& s = rt.script;
  PrepareScreen(rt);
  if (s.LineHandled == 0) Report(rt, kSyntaxError);
  if (s.LineError == kObjectNameError) Report(rt, kObjectNameMessages);
  if (s.LineError == kFileOpenError) Report(rt, kFileOpenMessages);
}

}  // namespace sirvane
