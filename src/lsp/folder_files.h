// The files of a show's folder, by the kind of argument that names them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "language/command_row.h"

namespace sirvane {

struct FolderFile {
  std::string name;  // as a line writes it: without the extension the command appends
  std::string file;  // the file's own name
};

// The files of `folder` that `argument` can name, in name order: the scripts for a script
// (menu.sys too) or a menu entry, the songs for a song, the PCX pictures for a picture, and
// for any other file every file that is none of those and no menu marker (NAME.eb).
std::vector<FolderFile> FilesForArgument(const std::filesystem::path& folder, const Argument& argument);

}  // namespace sirvane
