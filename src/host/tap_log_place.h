// Where a run's tap log goes: --tap-log FILE, else Time.dat in the show's folder, unless that
// folder cannot be written or is part of the installed system, which is never written to.
#pragma once

#include <filesystem>
#include <string>

namespace sirvane {

struct TapLogPlace {
  std::filesystem::path file;  // empty: Time.dat in the show's folder
  std::string note;            // told when the show first takes taps; empty: nothing to tell
};

// For a show folder that cannot take the log, the file is $XDG_STATE_HOME/sirvane/FOLDER/Time.dat
// (~/.local/state when XDG_STATE_HOME is unset), FOLDER being the show folder's name.
TapLogPlace PlaceTapLog(const std::filesystem::path& requested, const std::filesystem::path& showFolder);

}  // namespace sirvane
