// sirvane-pcx: makes a 256-colour PCX picture from a PNG, a plain PPM or pixel art.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sirvane::tools {

int RunPcxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sirvane::tools
