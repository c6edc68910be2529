#include "interpreter/error_report.h"

#include <cstdio>
#include <string>

#include "graphics/drawing_state.h"
#include "language/runtime.h"

namespace sirvane {

namespace {

struct ErrorMessages {
  const char* scriptFormat;  // with the line number and the argument cursor
  const char* shortForm;     // drawn in keyboard mode
};

constexpr ErrorMessages kSyntaxError{"syntax error on line %d ( %d )\n ", "syntax  error \n"};
constexpr ErrorMessages kObjectNameMessages{"object name error on line %d ( %d )\n ", "object name error \n"};
constexpr ErrorMessages kFileOpenMessages{"file open error on line  %d (%d) \n", "file open error \n"};

void Report(Runtime& rt, const ErrorMessages& messages) {
  ScriptCells& s = rt.script;
  if (s.ScriptMode == 1) {
    char text[96];
    std::snprintf(text, sizeof text, messages.scriptFormat, static_cast<int>(s.LineNumber),
                  static_cast<int>(rt.args.ArgumentCursor));
    rt.machine.StandardOutput() << text << std::flush;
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
