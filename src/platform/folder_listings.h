// Folder listings for names matched ignoring case, each read once and again when its folder changes.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sirvane {

class FolderListings {
 public:
  // The first entry of `folder` (in name order) that equals `name` when the case of A-Z is
  // ignored; nullopt when there is none. A listing is kept while the folder stays as it was
  // (the same folder, not modified since), so a missing name looked up in a loop does not
  // read a big folder again each time.
  std::optional<std::string> MatchIgnoringCase(const std::filesystem::path& folder, std::string_view name);

 private:
  struct Listing {
    struct stat folder {};
    bool trusted = false;                       // the folder was still when it was read
    std::map<std::string, std::string> byName;  // upper-cased name -> the first entry of that name
  };

  static constexpr size_t kMostFolders = 64;  // listings kept at once

  std::unordered_map<std::string, Listing> listings_;  // by the folder's path
};

// A-Z folded to upper case, every other byte as it is.
std::string FoldedName(std::string_view name);

}  // namespace sirvane
