// sirvane-font: makes a 24x24 glyph font file from rows of text art.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sirvane::tools {

int RunFontTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sirvane::tools
