/*
 * Checks the target, fills a uniquely named hidden folder beside it, then renames that into place;
 * a failure while filling or renaming removes the temporary folder and passes the error on.
 */
#include "kar/show_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common/atomic_file.h"

namespace sirvane::tools {

void WriteFolderAtomically(const std::filesystem::path& target,
                           const std::map<std::string, std::vector<uint8_t>>& files) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The link itself is looked at, so a symbolic link, even a dangling one, is refused as not a
  // folder.
  if (fs::exists(fs::symlink_status(target, error))) {
    if (!fs::is_directory(fs::symlink_status(target, error))) throw std::runtime_error("is there and is not a folder");
    if (!fs::is_empty(target, error)) throw std::runtime_error("is there and not empty; name a new folder");
  }
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A sibling of the target, because rename cannot cross file systems.
  std::string temporary = (parent / ("." + target.filename().native() + ".tmp-XXXXXX")).string();
  if (mkdtemp(temporary.data()) == nullptr) throw std::runtime_error(std::strerror(errno));
  try {
    for (const auto& [name, bytes] : files) WriteFileAtomically(fs::path(temporary) / name, bytes);
    // mkdtemp makes the folder for its owner alone.
    fs::permissions(temporary, fs::perms(0755));
    // Rename replaces an empty folder but fails on one filled since the check.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) throw std::runtime_error(std::strerror(errno));
  } catch (...) {
    fs::remove_all(temporary, error);
    throw;
  }
}

}  // namespace sirvane::tools
