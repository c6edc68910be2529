/*
 * Returns status 0 at once, using neither argument.
 */
#include "engine/program.h"

namespace sirvane {

int RunProgram(Runtime& rt, const std::optional<std::string>& scriptName) {
  (void)rt;
  (void)scriptName;
  return 0;
}

}  // namespace sirvane
