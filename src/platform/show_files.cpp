#include "platform/show_files.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace sirvane {
namespace {

namespace fs = std::filesystem;

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

struct DosPath {
  bool absolute = false;
  std::vector<std::string> components;
};

DosPath SplitDosName(std::string_view dosName) {
  DosPath path;
  std::string component;
  for (char c : dosName) {
    if (c != '/' && c != '\\') {
      component += c;
      continue;
    }
    if (path.components.empty() && component.empty()) path.absolute = true;
    if (!component.empty()) path.components.push_back(std::move(component));
    component.clear();
  }
  if (!component.empty()) path.components.push_back(std::move(component));
  return path;
}

fs::path StartOf(const fs::path& showFolder, const DosPath& name) { return name.absolute ? fs::path("/") : showFolder; }

// One component inside `folder`: the exact entry, or the first that matches ignoring case.
std::optional<fs::path> MatchComponent(const fs::path& folder, const std::string& component) {
  std::error_code error;
  const fs::path exact = folder / component;
  if (fs::exists(exact, error)) return exact;
  if (component == "." || component == "..") return std::nullopt;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, component) && (!best || entry < *best)) best = entry;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

std::optional<fs::path> ResolveComponents(fs::path at, const std::vector<std::string>& components, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::optional<fs::path> next = MatchComponent(at, components[i]);
    if (!next) return std::nullopt;
    at = std::move(*next);
  }
  return at;
}

// ".." that climbs above the show folder, read from the name alone.
bool ClimbsOut(const DosPath& name) {
  int depth = 0;
  for (const std::string& component : name.components) {
    if (component == "..") {
      if (--depth < 0) return true;
    } else if (component != ".") {
      ++depth;
    }
  }
  return false;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  const auto left = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first;
  return left == folder.end() || (std::next(left) == folder.end() && left->empty());  // "folder/" ends empty
}

// Why a name that stands for `target` (followed to the end of its links when it exists) is
// not inside the show folder, or "" when it is.
std::string OutsideProblem(const fs::path& showFolder, const DosPath& name, const fs::path& target) {
  std::error_code rootError, targetError;
  const fs::path root = fs::weakly_canonical(fs::absolute(showFolder, rootError), rootError);
  const fs::path real = fs::weakly_canonical(fs::absolute(target, targetError), targetError);
  if (rootError || targetError) return "its place cannot be found: " + (rootError ? rootError : targetError).message();
  if (IsInside(real, root)) return "";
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
std::string MissingProblem(const fs::path& showFolder, const DosPath& name) {
  std::error_code error;
  if (!name.absolute && !fs::is_directory(showFolder, error))
    return "the show folder " + showFolder.string() + " does not exist";
  fs::path at = StartOf(showFolder, name);
  std::string written;
  for (size_t i = 0; i + 1 < name.components.size(); ++i) {
    written += (i == 0 ? "" : "/") + name.components[i];
    const std::optional<fs::path> next = MatchComponent(at, name.components[i]);
    if (!next) return "there is no folder " + written;
    if (!fs::is_directory(*next, error)) return written + " is a file, not a folder";
    at = *next;
  }
  return "no such file";
}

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

ShowFileLookup LookUpShowFile(const fs::path& showFolder, std::string_view dosName, bool allowOutside) {
  ShowFileLookup lookup;
  const DosPath name = SplitDosName(dosName);
  const std::optional<fs::path> found = ResolveShowFile(showFolder, dosName);
  if (!allowOutside && !name.components.empty()) {
    lookup.problem = OutsideProblem(showFolder, name, found ? *found : UnresolvedTarget(showFolder, name));
    if (!lookup.problem.empty()) {
      lookup.problem += " (--allow-outside-files allows it)";
      lookup.outside = true;
      return lookup;
    }
  }
  if (!found) {
    lookup.problem = MissingProblem(showFolder, name);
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

std::string ShowFileWarning(FileFailure failure, std::string_view kind, std::string_view dosName,
                            std::string_view problem, std::string_view place) {
  std::string text = "sirvane: ";
  text.append(place);
  text += failure == FileFailure::Open ? "cannot open " : failure == FileFailure::Use ? "cannot use " : "";
  text.append(kind).append(" file ").append(dosName).append(": ").append(problem);
  return text;
}

std::optional<fs::path> ResolveShowFile(const fs::path& showFolder, std::string_view dosName) {
  const DosPath name = SplitDosName(dosName);
  if (name.components.empty()) return std::nullopt;
  return ResolveComponents(StartOf(showFolder, name), name.components, name.components.size());
}

fs::path PathForNewShowFile(const fs::path& showFolder, std::string_view dosName) {
  if (std::optional<fs::path> existing = ResolveShowFile(showFolder, dosName)) return *existing;
  const DosPath name = SplitDosName(dosName);
  if (name.components.empty()) return showFolder / std::string(dosName);
  const std::string& last = name.components.back();
  const std::optional<fs::path> folder =
      ResolveComponents(StartOf(showFolder, name), name.components, name.components.size() - 1);
  return folder ? *folder / last : showFolder / last;
}

}  // namespace sirvane
