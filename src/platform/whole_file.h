// Writing whole: every byte of a buffer to a file descriptor, a file replaced whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sirvane {

// Writes every byte (again after an interrupted or partial write); false with errno set when
// the system refuses one (ENOSPC when it writes nothing without saying why).
bool WriteAll(int fd, std::string_view bytes);

// Writes `bytes` to a new file in the folder of `target`, flushes it to the disk and renames it
// over `target`, so at every moment `target` is either the old file or the new one. A symbolic
// link at `target` is replaced, never followed; a folder, named pipe, device or read-only file
// there is left alone. Temporary files of `target` left by a process killed outright are
// removed. False with `error` set (the reason) when the file cannot be replaced; no temporary file
// remains then. `beforeRename` runs after the flush, before the rename (a test's fault).
bool ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                      const std::function<void()>& beforeRename = {});

}  // namespace sirvane
