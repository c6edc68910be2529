// sirvane-kar: makes a karaoke show folder from a standard MIDI file or a .kar file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sirvane::tools {

int RunKarTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sirvane::tools
