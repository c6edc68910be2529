// Machine options for a show whose folder is a scratch folder, its messages kept in two streams.
#pragma once

#include <ostream>

#include "platform/machine.h"
#include "support/scratch_folder.h"

namespace sirvane::testing {

inline MachineOptions ShowOptions(const ScratchFolder& folder, std::ostream& out, std::ostream& err) {
  MachineOptions options;
  options.showFolder = folder.Path();
  options.standardOutput = &out;
  options.standardError = &err;
  return options;
}

}  // namespace sirvane::testing
