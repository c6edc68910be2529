/*
 * Swaps the user tick vector for a handler bound to this run and later puts the saved one back,
 * with tickHookInstalled recording whether there is anything to undo.
 */
#include "engine/tick_hook.h"

#include "engine/runtime.h"
#include "sound/tick_handler.h"

namespace sirvane {

void InstallTickHook(Runtime& rt) {
  Machine& m = rt.machine;
  rt.savedTickVector = m.GetTickVector();
  m.DisableInterrupts();
  // The handler holds `rt` by reference, so the Runtime must outlive the hook.
  m.SetTickVector([&rt] { TickHandler(rt); });
  rt.script.tickHookInstalled = true;
  m.EnableInterrupts();
}

void RemoveTickHook(Runtime& rt) {
  if (!rt.script.tickHookInstalled) return;
  Machine& m = rt.machine;
  m.DisableInterrupts();
  m.SetTickVector(rt.savedTickVector);
  rt.script.tickHookInstalled = false;
  m.EnableInterrupts();
}

}  // namespace sirvane
