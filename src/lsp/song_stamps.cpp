/*
 * Keeps measured songs between checks and drops those whose file shows another time or size than
 * its stamp.
 */
#include "lsp/song_stamps.h"

#include <set>
#include <system_error>

namespace sirvane {

KeptSongs::Stamp KeptSongs::StampOf(const std::string& file) {
  // With an error code a missing file does not throw; the error values go into the stamp and
  // differ from those of a real file.
  std::error_code ec;
  Stamp stamp;
  stamp.written = std::filesystem::last_write_time(file, ec);
  stamp.size = std::filesystem::file_size(file, ec);
  return stamp;
}

SongCache& KeptSongs::Fresh() {
  // Several songs can share one file, so changed files are gathered first. Renewing the stamp
  // inside the loop would make the file's next song look unchanged.
  std::set<std::string> changed;
  for (const auto& [key, song] : songs_) {
    const Stamp now = StampOf(key.first);
    const auto [stamp, first] = stamps_.try_emplace(key.first, now);
    if (!first && !(stamp->second == now)) changed.insert(key.first);
  }
  for (const std::string& file : changed) stamps_[file] = StampOf(file);
  std::erase_if(songs_, [&](const auto& entry) { return changed.count(entry.first.first) > 0; });
  return songs_;
}

}  // namespace sirvane
