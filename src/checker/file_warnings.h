// The run's warnings about a show's files that the check foresees from the files themselves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "checker/song_length.h"

namespace sirvane {

// The run's warnings about the files at `path`, or "": a font file longer than the font area
// keeps; a song file longer than the player addresses (with what the measured song then does);
// a song file that does not begin as a CMF song.
std::string FontSizeWarning(const std::string& name, const std::filesystem::path& path);
std::string SongSizeWarning(const std::string& name, const std::filesystem::path& path,
                            const std::optional<SongLength>& song);
std::string SongMarkWarning(const std::string& name, const std::filesystem::path& path);

}  // namespace sirvane
