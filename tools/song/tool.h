// sirvane-song: makes a CMF song from the song notation.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sirvane::tools {

int RunSongTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sirvane::tools
