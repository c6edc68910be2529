/*
 * Copies the command bodies into the run and gives the machine a callback that captures this
 * Runtime, withdrawn on destruction.
 */
#include "interpreter/runtime.h"

#include "interpreter/command_table.h"
#include "language/script_location.h"

namespace sirvane {

Runtime::Runtime(Machine& m) : ExpressionContext(m), MenuContext(m), TimerContext(m), bodies(TableBodies()) {
  m.SetPlaceOfWarnings([this] { return PlaceOfLine(*this); });
}

Runtime::~Runtime() { machine.SetPlaceOfWarnings({}); }

}  // namespace sirvane
