// Where the show is: its folder and the name of its script, from the SCRIPT of the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sirvane {

// Where the show is: the folder of SCRIPT and its name within that folder ("." and no name
// in keyboard mode). A name given with its ".qap" ending loses it when the file is there.
struct ShowLocation {
  std::filesystem::path folder;
  std::optional<std::string> scriptName;
};
ShowLocation LocateShow(const std::optional<std::string>& script);

}  // namespace sirvane
