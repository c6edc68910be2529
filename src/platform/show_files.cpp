#include "platform/show_files.h"

#include <algorithm>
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

}  // namespace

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
