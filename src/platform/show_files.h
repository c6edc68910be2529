// File names as a show names them: relative to the show folder, "\" as "/", case of A-Z ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/folder_listings.h"
#include "platform/unique_fd.h"

namespace sirvane {

// The existing file or folder a show's name stands for; nullopt when nothing matches. Each
// component matches exactly when it can, otherwise the first entry (in name order) that
// differs only in the case of A-Z.
// `listings`, when given, keeps the folders' listings from one lookup to the next.
std::optional<std::filesystem::path> ResolveShowFile(const std::filesystem::path& showFolder, std::string_view dosName,
                                                     FolderListings* listings = nullptr);

// What a show's name for a file it reads stands for: the regular file, or why there is none.
struct ShowFileLookup {
  std::optional<std::filesystem::path> path;
  std::string problem;   // when there is no path: "no such file", "a folder", ...
  bool outside = false;  // the name led outside the show folder tree
};

// The regular file a show reads under `dosName`, found as ResolveShowFile finds it. Unless
// `allowOutside`, it must lie inside the show folder tree after every symbolic link is
// followed: a name that leads out through "..", an absolute path or a link finds nothing.
// Opens nothing, so a checker can ask what a show would read.
ShowFileLookup LookUpShowFile(const std::filesystem::path& showFolder, std::string_view dosName, bool allowOutside,
                              FolderListings* listings = nullptr);

// Opens `found`, what LookUpShowFile found for `dosName`, from the show folder's descriptor
// without following a link out of the tree (see OpenBeneath): a link swapped after the
// lookup is not followed out. No descriptor, `problem` and `outside` set, when it cannot be.
UniqueFd OpenInsideShowFolder(const std::filesystem::path& showFolder, std::string_view dosName,
                              const std::filesystem::path& found, std::string& problem, bool& outside);

enum class FileFailure {
  Open,  // "sirvane: cannot open KIND file NAME: PROBLEM"
  Use,   // "sirvane: cannot use KIND file NAME: PROBLEM": of the wrong format, left unused
  Doubt  // "sirvane: KIND file NAME: PROBLEM": of the wrong format, used all the same
};

// The one warning about a file a show names; `place` ("FILE:LINE: " or "") follows "sirvane: ".
std::string ShowFileWarning(FileFailure failure, std::string_view kind, std::string_view dosName,
                            std::string_view problem, std::string_view place = {});

// Where a file the show creates goes: the existing match, else the name's last component in
// its (resolved) folder, else in the show folder.
std::filesystem::path PathForNewShowFile(const std::filesystem::path& showFolder, std::string_view dosName,
                                         FolderListings* listings = nullptr);

}  // namespace sirvane
