/*
 * Turns the names a show uses into host paths, says why a name cannot be used, and opens what was
 * found. A name is split into components, then matched one folder at a time from the show folder,
 * or from "/" when absolute. The lookup judges where the result really lies before it asks whether
 * the file exists, and opens nothing; opening is a second step that walks again from a descriptor
 * of the show folder. Folder listings come from the caller, or last for one call.
 */
#include "platform/show_files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/beneath_open.h"
#include "platform/folder_listings.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAllowOutsideHint = " (--allow-outside-files allows it)";

struct DosPath {
  bool absolute = false;
  std::vector<std::string> components;
};

// Runs of separators count as one and a trailing one is dropped: "\a//b/" gives an absolute path
// with the components "a" and "b". "." and ".." are kept as components for the later steps.
DosPath SplitDosName(std::string_view dosName) {
  DosPath path;
  std::string component;
  for (char c : dosName) {
    if (c != '/' && c != '\\') {
      component += c;
      continue;
    }
    // Only a separator ahead of every component makes the name absolute; at the second slash of
    // "a//b" the component is empty too, but "a" is already stored.
    if (path.components.empty() && component.empty()) path.absolute = true;
    if (!component.empty()) path.components.push_back(std::move(component));
    // A moved-from string has no specified content, so it is emptied before the next component.
    component.clear();
  }
  if (!component.empty()) path.components.push_back(std::move(component));
  return path;
}

fs::path StartOf(const fs::path& showFolder, const DosPath& name) { return name.absolute ? fs::path("/") : showFolder; }

// One component inside `folder`: the exact entry, or the first that matches ignoring case.
std::optional<fs::path> MatchComponent(const fs::path& folder, const std::string& component, FolderListings& listings) {
  std::error_code error;
  const fs::path exact = folder / component;
  if (fs::exists(exact, error)) return exact;
  // These two have no letters whose case could differ, so the listing is not searched.
  if (component == "." || component == "..") return std::nullopt;
  const std::optional<std::string> match = listings.MatchIgnoringCase(folder, component);
  if (!match) return std::nullopt;
  return folder / *match;
}

// Matches the first `count` components, each inside the folder the one before it gave. Passing one
// less than the full number yields the folder of a file that need not exist; zero gives back the
// start.
std::optional<fs::path> ResolveComponents(fs::path at, const std::vector<std::string>& components, size_t count,
                                          FolderListings& listings) {
  for (size_t i = 0; i < count; ++i) {
    std::optional<fs::path> next = MatchComponent(at, components[i], listings);
    if (!next) return std::nullopt;
    at = std::move(*next);
  }
  return at;
}

// The listings of one lookup when the caller keeps none.
FolderListings& ListingsOr(FolderListings* listings, FolderListings& own) { return listings ? *listings : own; }

// ".." that climbs above the show folder, read from the name alone.
bool ClimbsOut(const DosPath& name) {
  int depth = 0;
  for (const std::string& component : name.components) {
    if (component == "..") {
      // For "a/../../b" the depth goes 1, 0, -1, so the name climbs out; "a/../b" never drops
      // below 0.
      if (--depth < 0) return true;
    } else if (component != ".") {
      ++depth;
    }
  }
  return false;
}

// Compares whole components rather than characters, so "/show2" is not inside "/show". The folder
// counts as inside itself.
bool IsInside(const fs::path& path, const fs::path& folder) {
  const auto left = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first;
  return left == folder.end() || (std::next(left) == folder.end() && left->empty());  // "folder/" ends empty
}

// Why a name that stands for `target` (followed to the end of its links when it exists) is
// not inside the show folder, or "" when it is.
std::string OutsideProblem(const fs::path& showFolder, const DosPath& name, const fs::path& target) {
  std::error_code rootError, targetError;
  // Both paths are made absolute with their links resolved, so a show folder that is itself
  // reached through a link still contains its files. The weak form also accepts a target whose
  // last parts do not exist.
  const fs::path root = fs::weakly_canonical(fs::absolute(showFolder, rootError), rootError);
  const fs::path real = fs::weakly_canonical(fs::absolute(target, targetError), targetError);
  if (rootError || targetError) return "its place cannot be found: " + (rootError ? rootError : targetError).message();
  if (IsInside(real, root)) return "";
  // The verdict is already reached by real location; the name now only picks the wording. A name
  // such as "../show/a" that lands back in the show folder has passed above.
  if (name.absolute) return "an absolute path, outside the show folder";
  if (ClimbsOut(name)) return "\"..\" leads outside the show folder";
  return "a symbolic link to " + real.string() + ", outside the show folder";
}

// Where a name that matches nothing would be, taken as it is written.
fs::path UnresolvedTarget(const fs::path& showFolder, const DosPath& name) {
  fs::path at = StartOf(showFolder, name);
  for (const std::string& component : name.components) at /= component;
  return at;
}

// Why nothing matches a name: the show folder or a folder on the name's way is missing (or
// is no folder), else the file itself.
std::string MissingProblem(const fs::path& showFolder, const DosPath& name, FolderListings& listings) {
  std::error_code error;
  if (!name.absolute && !fs::is_directory(showFolder, error))
    return "the show folder " + showFolder.string() + " does not exist";
  fs::path at = StartOf(showFolder, name);
  std::string written;
  // Stops before the last component, which is the file itself; if every folder on the way is
  // there, only the file can be missing.
  for (size_t i = 0; i + 1 < name.components.size(); ++i) {
    written += (i == 0 ? "" : "/") + name.components[i];
    const std::optional<fs::path> next = MatchComponent(at, name.components[i], listings);
    if (!next) return "there is no folder " + written;
    if (!fs::is_directory(*next, error)) return written + " is a file, not a folder";
    at = *next;
  }
  return "no such file";
}

// The status is that of a link's target, so a link to a folder is reported as a folder. A failed
// status call ends at the general answer.
std::string KindOfNonRegular(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return "a folder, not a file";
  if (fs::is_fifo(status)) return "a pipe, not a file";
  if (fs::is_character_file(status) || fs::is_block_file(status)) return "a device, not a file";
  if (fs::is_socket(status)) return "a socket, not a file";
  return "not a regular file";
}

}  // namespace

ShowFileLookup LookUpShowFile(const fs::path& showFolder, std::string_view dosName, bool allowOutside,
                              FolderListings* listings) {
  ShowFileLookup lookup;
  const DosPath name = SplitDosName(dosName);
  const std::optional<fs::path> found = ResolveShowFile(showFolder, dosName, listings);
  // Checked before existence, so a name that leads out is reported as outside even when nothing is
  // there. A name without components, such as "" or "/", skips this and is reported as missing.
  if (!allowOutside && !name.components.empty()) {
    lookup.problem = OutsideProblem(showFolder, name, found ? *found : UnresolvedTarget(showFolder, name));
    if (!lookup.problem.empty()) {
      lookup.problem += kAllowOutsideHint;
      lookup.outside = true;
      return lookup;
    }
  }
  if (!found) {
    FolderListings own;
    lookup.problem = MissingProblem(showFolder, name, ListingsOr(listings, own));
    return lookup;
  }
  std::error_code error;
  if (!fs::is_regular_file(*found, error)) {
    lookup.problem = KindOfNonRegular(*found);
    return lookup;
  }
  lookup.path = found;
  return lookup;
}

UniqueFd OpenInsideShowFolder(const fs::path& showFolder, std::string_view dosName, const fs::path& found,
                              std::string& problem, bool& outside) {
  outside = false;
  // O_PATH gives a handle that only marks the place to start from, and O_DIRECTORY makes the open
  // fail if that place is no folder.
  const UniqueFd root(open(showFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::error_code error;
  const fs::path rootPath = fs::canonical(showFolder, error);
  if (!root.IsOpen() || error) {
    problem = "the show folder cannot be opened: " + (error ? error.message() : std::strerror(errno));
    return {};
  }
  // An absolute name is walked from the root by where it lands; a relative one as it matched.
  const fs::path relative =
      SplitDosName(dosName).absolute ? fs::weakly_canonical(found, error) : found.lexically_relative(showFolder);
  // For a relative name, the path still contains the links the lookup passed through, because
  // matching appends components to the show folder without resolving them.
  UniqueFd fd = OpenBeneath(root.Get(), rootPath, relative, problem, outside);
  if (outside) problem.append(kAllowOutsideHint);
  return fd;
}

std::string ShowFileWarning(FileFailure failure, std::string_view kind, std::string_view dosName,
                            std::string_view problem, std::string_view place) {
  std::string text = "sirvane: ";
  // With place "a:3: " and kind "font", a failed open reads "sirvane: a:3: cannot open font file
  // x: no such file". Doubt adds no verb, since the file is used.
  text.append(place);
  text += failure == FileFailure::Open ? "cannot open " : failure == FileFailure::Use ? "cannot use " : "";
  text.append(kind).append(" file ").append(dosName).append(": ").append(problem);
  return text;
}

std::optional<fs::path> ResolveShowFile(const fs::path& showFolder, std::string_view dosName,
                                        FolderListings* listings) {
  const DosPath name = SplitDosName(dosName);
  // Without this, "" would resolve to the show folder and "/" to the root.
  if (name.components.empty()) return std::nullopt;
  FolderListings own;
  return ResolveComponents(StartOf(showFolder, name), name.components, name.components.size(),
                           ListingsOr(listings, own));
}

fs::path PathForNewShowFile(const fs::path& showFolder, std::string_view dosName, FolderListings* listings) {
  FolderListings own;
  FolderListings& used = ListingsOr(listings, own);
  // An existing match wins, so creating "LOG.TXT" beside "log.txt" reuses that file instead of
  // adding a second one that differs only in case.
  if (std::optional<fs::path> existing = ResolveShowFile(showFolder, dosName, &used)) return *existing;
  const DosPath name = SplitDosName(dosName);
  // The call to back() below needs at least one component.
  if (name.components.empty()) return showFolder / std::string(dosName);
  const std::string& last = name.components.back();
  const std::optional<fs::path> folder =
      ResolveComponents(StartOf(showFolder, name), name.components, name.components.size() - 1, used);
  // No folder is created: if "new" does not exist, "new/LOG.TXT" goes straight into the show
  // folder as "LOG.TXT".
  return folder ? *folder / last : showFolder / last;
}

}  // namespace sirvane
