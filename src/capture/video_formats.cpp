#include "capture/video_formats.h"

#include <algorithm>
#include <cctype>

#include "capture/video_module.h"

namespace sirvane {

namespace {

constexpr const char* kX264Presets[] = {"ultrafast", "superfast", "veryfast", "faster",   "fast",
                                        "medium",    "slow",      "slower",   "veryslow", "placebo"};
constexpr const char* kVpxDeadlines[] = {"realtime", "good", "best"};

// H.264 plays everywhere; Matroska, the master's container, keeps the sound lossless.
// The x264 default favours speed: flat colour compresses well even at its fastest, and
// without its deblocking filter the pixel edges stay sharp.
// x264 threads each take a frame and wait on the rows of the one before; a show's picture
// seldom changes, so past a few threads they mostly wait on each other: its automatic 1.5
// per core ran at a third of the speed of 8 on 15 cores, and on 2 cores 8 lose nothing. A
// fixed count also gives the same file on any machine.
constexpr int kX264Threads = 8;
constexpr VideoFormat kFormats[] = {
    // The index first, so that a player can start before the whole file has come.
    {".mp4", "mp4", "libx264", "aac", "preset", "ultrafast", kX264Presets, 18, 51, nullptr, "movflags=+faststart",
     kX264Threads},
    {".mkv", "matroska", "libx264", "flac", "preset", "ultrafast", kX264Presets, 18, 51, nullptr, nullptr,
     kX264Threads},
    // VP9 at its fastest still runs slower than x264's, on every core.
    {".webm", "webm", "libvpx-vp9", "libopus", "deadline", "realtime", kVpxDeadlines, 24, 63, "cpu-used=8:row-mt=1",
     nullptr, 0},
};

std::string LowerExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

std::span<const VideoFormat> VideoFormats() { return kFormats; }

const VideoFormat* VideoFormatOf(const std::filesystem::path& file) {
  const std::string extension = LowerExtension(file);
  const auto* format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                    [&](const VideoFormat& f) { return extension == f.extension; });
  return format != std::end(kFormats) ? format : nullptr;
}

bool Installed(const VideoFormat& format) {
  const VideoModule* module = LoadVideoModule().module;
  return module && module->installed(format);
}

std::string InstalledVideoFormatList() {
  std::string list;
  for (const VideoFormat& format : kFormats) {
    if (!Installed(format)) continue;
    if (!list.empty()) list += ", ";
    list += std::string(format.extension + 1) + " (" + format.videoEncoder + ", " + format.audioEncoder + ")";
  }
  if (!list.empty()) return list;
  const LoadedVideoModule& loaded = LoadVideoModule();
  return loaded.module ? "none: the installed FFmpeg libraries lack every encoder Sirvane uses"
                       : "none: " + loaded.error;
}

}  // namespace sirvane
