#include "interpreter/runtime.h"

#include "interpreter/command_table.h"
#include "language/script_location.h"

namespace sirvane {

Runtime::Runtime(Machine& m) : ExpressionContext(m), MenuContext(m), TimerContext(m), bodies(TableBodies()) {
  m.SetPlaceOfWarnings([this] {
    const ScriptLocation where = CurrentLocation(*this);
    return where.line > 0 ? LocationText(where) : std::string();  // no line has run yet
  });
}

Runtime::~Runtime() { machine.SetPlaceOfWarnings({}); }

}  // namespace sirvane
