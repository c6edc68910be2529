/*
 * Lists the files of a show folder that can stand for a given argument. The folder is read afresh
 * on each call and sorted, each name is tested against the argument's role, and those that fit are
 * paired with the form a script line uses. Endings are compared without regard to case.
 */
#include "lsp/folder_files.h"

#include <algorithm>
#include <string_view>

#include "interpreter/command_table.h"
#include "language/keywords.h"
#include "language/script_loader.h"

namespace sirvane {

namespace {

constexpr std::string_view kPictureExtension = ".pcx";
constexpr std::string_view kMarkerExtension = ".eb";

// The name must be longer than the ending, so a file called just ".pcx" is no picture.
bool EndsWith(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && EqualsIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

bool IsScript(std::string_view name) {
  return EqualsIgnoringCase(name, kMenuScript) || EndsWith(name, kScriptExtension);
}

// Scripts, pictures, menu markers, and the files of the endings commands append (songs).
bool IsOfSomeKind(std::string_view name) {
  if (IsScript(name) || EndsWith(name, kPictureExtension) || EndsWith(name, kMarkerExtension)) return true;
  for (const CommandRow& row : CommandRows()) {
    for (const Argument& a : row.arguments) {
      if (a.kind == ArgumentKind::FileName && !a.extension.empty() && EndsWith(name, a.extension)) return true;
    }
  }
  return false;
}

// Errors go to ec instead of being thrown: an unreadable folder gives an empty list, and a failure
// midway keeps the names read so far.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<FolderFile> FilesForArgument(const std::filesystem::path& folder, const Argument& argument) {
  const std::string_view appended = argument.extension;
  std::vector<FolderFile> files;
  for (const std::string& file : FileNames(folder)) {
    bool fits = false;
    // A menu entry is matched as a script, whatever its role says.
    switch (argument.kind == ArgumentKind::MenuEntry ? ArgumentRole::Script : argument.role) {
      case ArgumentRole::Script: fits = IsScript(file); break;
      case ArgumentRole::Picture: fits = EndsWith(file, kPictureExtension); break;
      case ArgumentRole::Song:
      case ArgumentRole::StartedSong: fits = EndsWith(file, appended); break;
      default: fits = !IsOfSomeKind(file); break;
    }
    if (!fits) continue;
    std::string name = file;
    if (!appended.empty() && EndsWith(file, appended)) name.resize(file.size() - appended.size());
    if (argument.kind == ArgumentKind::MenuEntry) {
      if (!EndsWith(file, kScriptExtension)) continue;  // an entry runs NAME.qap
      // Counted from file, not from name, which may have lost its extension already: "demo.qap"
      // gives 8 - 4 = 4 letters either way.
      name.resize(file.size() - kScriptExtension.size());
    }
    files.push_back({name, file});
  }
  return files;
}

}  // namespace sirvane
