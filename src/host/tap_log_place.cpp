/*
 * Chooses the file for a run's tap log. A requested file wins at once; otherwise the show folder
 * is resolved and tested, and a refusal sends the log to the user's state folder with a note
 * giving the reason. An empty result keeps the default place.
 */
#include "host/tap_log_place.h"

#include <unistd.h>

#include <cstdlib>

namespace sirvane {

namespace {

// Compares path components as text, without touching the disk: /usrlocal is not inside /usr, while
// a folder counts as inside itself, its relative path being ".".
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The folder the installed shows are in: at the same place from the program's folder under
// every prefix.
std::filesystem::path InstalledDataFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return std::filesystem::weakly_canonical(self.parent_path() / SIRVANE_DATA_FROM_BIN, ec);
}

// Why Time.dat cannot go into the folder; empty when it can.
std::string WhyNotWritten(const std::filesystem::path& folder) {
  const std::filesystem::path data = InstalledDataFolder();
  // Tested before access(), which would let a privileged user write to installed folders.
  if (IsInside(folder, "/usr") || (!data.empty() && IsInside(folder, data))) return "is part of the installed system";
  if (access(folder.c_str(), W_OK) != 0) return "cannot be written";
  return "";
}

std::filesystem::path UserStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative value is passed over just as an unset one is.
  if (state && std::filesystem::path(state).is_absolute()) return state;
  const char* home = std::getenv("HOME");
  if (home && std::filesystem::path(home).is_absolute()) return std::filesystem::path(home) / ".local" / "state";
  return {};
}

}  // namespace

TapLogPlace PlaceTapLog(const std::filesystem::path& requested, const std::filesystem::path& showFolder) {
  if (!requested.empty()) return {requested, ""};
  std::error_code ec;
  // Links are resolved here, so a link leading into /usr is recognised by the text comparison in
  // IsInside.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(showFolder), ec);
  if (ec) return {};
  const std::string why = WhyNotWritten(folder);
  if (why.empty()) return {};
  const std::filesystem::path state = UserStateFolder();
  if (state.empty()) {
    return {{},
            "sirvane: the show's folder " + folder.string() + " " + why +
                " and there is no HOME for the tap log: name its file with --tap-log FILE"};
  }
  const std::filesystem::path file = state / "sirvane" / folder.filename() / "Time.dat";
  return {file, "sirvane: the show's folder " + folder.string() + " " + why + ", so the taps go to " + file.string() +
                    " (--tap-log FILE names another file)"};
}

}  // namespace sirvane
