// The body that every family shares.
#include "language/row_body.h"

#include "language/line_context.h"

namespace sirvane {

void AcceptLine(LineContext& rt) { rt.script.LineHandled = 1; }

}  // namespace sirvane
