// File names as a show names them: relative to the show folder, "\" as "/", case of A-Z ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sirvane {

// The existing file or folder a show's name stands for; nullopt when nothing matches. Each
// component matches exactly when it can, otherwise the first entry (in name order) that
// differs only in the case of A-Z.
std::optional<std::filesystem::path> ResolveShowFile(const std::filesystem::path& showFolder, std::string_view dosName);

// Where a file the show creates goes: the existing match, else the name's last component in
// its (resolved) folder, else in the show folder.
std::filesystem::path PathForNewShowFile(const std::filesystem::path& showFolder, std::string_view dosName);

}  // namespace sirvane
