/*
 * Splits the script argument into folder and name, asking the file system whether a typed ".qap"
 * ending should go.
 */
#include "capture/show_location.h"

#include <cctype>

namespace sirvane {

namespace {

bool EndsWithQap(const std::string& name) {
  // A name that is nothing but ".qap" does not count, so dropping the ending never leaves an empty
  // name.
  if (name.size() <= 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".qap";
}

}  // namespace

ShowLocation LocateShow(const std::optional<std::string>& script) {
  if (!script) return {".", std::nullopt};
  const std::filesystem::path path(*script);
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string name = path.filename().string();
  std::error_code ec;
  // "a.qap" becomes "a", but keeps its ending if "a.qap.qap" exists beside it.
  if (EndsWithQap(name) && std::filesystem::is_regular_file(path, ec) &&
      !std::filesystem::exists(folder / (name + ".qap"), ec)) {
    name.resize(name.size() - 4);
  }
  return {folder, name};
}

}  // namespace sirvane
