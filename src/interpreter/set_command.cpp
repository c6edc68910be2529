/*
 * Reads the key after the command word and runs the body stored under that key's number.
 */
#include "interpreter/set_command.h"

#include "interpreter/command_table.h"
#include "interpreter/runtime.h"
#include "language/arguments.h"

namespace sirvane {

void SetCommand(Runtime& rt) {
  // Set before the lookup, so an unknown key is no syntax error.
  rt.script.LineHandled = 1;
  SkipBlanks(rt);
  ReadFirstWord(rt, rt.args.ArgumentWord);
  const SetKeyRow* key = FindSetKeyRow(rt.args.ArgumentWord);
  if (key == nullptr) return;
  rt.bodies.setKeys[static_cast<size_t>(key->number)](rt);
}

}  // namespace sirvane
