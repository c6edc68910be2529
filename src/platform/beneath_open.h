// Opening a file inside a folder tree, from the folder's descriptor, never through a link out of it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/unique_fd.h"

namespace sirvane {

// How the tree is walked: the kernel's own confinement where it has it, else one component
// at a time (tests ask for the second by name).
enum class BeneathWalk { Kernel, Components };

// The regular file `relative` names under the folder open as `rootFd`, open for reading;
// `rootPath` is that folder's real path (for links that name it absolutely). "..", and every
// symbolic link on the way, is followed only while it stays inside the tree. No open
// descriptor and `problem` set when there is none; `outside` is set when the name or a link
// led out of the tree. What was checked is what is open: a link swapped on the way is never
// followed out.
UniqueFd OpenBeneath(int rootFd, const std::filesystem::path& rootPath, const std::filesystem::path& relative,
                     std::string& problem, bool& outside, BeneathWalk walk = BeneathWalk::Kernel);

// The regular file at `path`, open for reading, wherever it is (links followed).
UniqueFd OpenAnywhere(const std::filesystem::path& path, std::string& problem);

}  // namespace sirvane
