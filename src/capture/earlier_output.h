// Whether an existing file is what an output of a kind writes, so that a run may replace it.
#pragma once

#include <filesystem>
#include <string_view>

namespace sirvane {

// True when `file` begins as an output that RunOutputs calls `what` ("WAV file", "screenshot",
// "video file", "transcript", "FM log", "trace", "lyrics") begins, or is empty: replacing it
// loses nothing a show reads. Read from its first bytes only.
bool IsEarlierOutput(std::string_view what, const std::filesystem::path& file);

}  // namespace sirvane
