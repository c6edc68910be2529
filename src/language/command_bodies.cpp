/*
 * Marks the line as taken and leaves its arguments unread.
 */
#include "language/command_bodies.h"

#include "language/line_context.h"

namespace sirvane {

void AcceptLine(LineContext& rt) { rt.script.LineHandled = 1; }

}  // namespace sirvane
