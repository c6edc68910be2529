#include "interpreter/runtime.h"

#include "interpreter/command_table.h"

namespace sirvane {

Runtime::Runtime(Machine& m) : ExpressionContext(m), MenuContext(m), TimerContext(m), bodies(TableBodies()) {}

}  // namespace sirvane
