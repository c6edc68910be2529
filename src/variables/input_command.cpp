// "input": a variable receives a line typed at the keyboard.
#include "language/arguments.h"
#include "language/line_context.h"
#include "language/line_fetch.h"
#include "language/variables_access.h"
#include "variables/variables_bodies.h"

namespace sirvane {

// The line is typed with the keyboard line editor, even in script mode. Afterwards
// LineBuffer holds the typed line (with its CR) and ArgumentCursor is 0, so the rest of the
// script line is not read. A string variable receives the whole line with its CR; a
// numeric one the first word, converted.
void InputCommand(LineContext& rt) {
  rt.script.LineHandled = 1;
  ReadWord(rt);
  const auto name = NameVariable(rt, rt.args.ArgumentWord);
  if (!name) return;
  FetchKeyboardLine(rt, rt.args.ScratchText);
  if (name->suffix == '$') {
    StoreString(rt, name->index, rt.script.LineBuffer);
  } else {
    StoreNumber(rt, *name, rt.args.ScratchText);
  }
}

}  // namespace sirvane
