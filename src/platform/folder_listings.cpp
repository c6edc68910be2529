/*
 * Finds a folder entry by name without regard to ASCII case, reading the folder only when a kept
 * listing cannot answer. Each lookup first takes the folder's current state, compares it with the
 * state stored beside the listing, and rereads on a difference. Names are folded the same way when
 * stored and when looked up.
 */
#include "platform/folder_listings.h"

#include <ctime>
#include <system_error>

namespace sirvane {

namespace {

bool SameFolderState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A folder changed in the last two seconds may change again within the same tick of the
// file system's clock, leaving its time as it was: its listing is not kept.
bool StillForAWhile(const struct stat& folder) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Strict and in whole seconds: a folder changed at 100 counts as still from 103, not at 102.
  return folder.st_mtim.tv_sec + 2 < now.tv_sec;
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

std::optional<std::string> FolderListings::MatchIgnoringCase(const std::filesystem::path& folder,
                                                             std::string_view name) {
  struct stat now {};
  if (stat(folder.c_str(), &now) != 0 || !S_ISDIR(now.st_mode)) return std::nullopt;
  auto found = listings_.find(folder.string());
  if (found == listings_.end() || !found->second.trusted || !SameFolderState(found->second.folder, now)) {
    // A full cache is emptied at once, which invalidates `found`; it is set again after the read.
    if (listings_.size() >= kMostFolders) listings_.clear();
    Listing listing;
    // The state was taken before the entries are read, so a change during the read shows up as a
    // difference at the next lookup.
    listing.folder = now;
    listing.trusted = StillForAWhile(now);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string entry = it->path().filename().string();
      auto [place, added] = listing.byName.try_emplace(FoldedName(entry), entry);
      // Directory order is unspecified, so the smallest name wins: of "Readme" and "README" the
      // latter stays, whichever comes first.
      if (!added && entry < place->second) place->second = entry;
    }
    found = listings_.insert_or_assign(folder.string(), std::move(listing)).first;
  }
  const auto match = found->second.byName.find(FoldedName(name));
  if (match == found->second.byName.end()) return std::nullopt;
  return match->second;
}

}  // namespace sirvane
