// What --video and its options ask for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sirvane {

inline constexpr int kDefaultVideoFps = 60;
inline constexpr int kDefaultVideoWidth = 1440;  // 320x200 shown at 4:3 on a 1080p screen
inline constexpr int kDefaultVideoHeight = 1080;

struct VideoSettings {
  std::filesystem::path file;  // empty: no video
  int framesPerSecond = kDefaultVideoFps;
  int width = kDefaultVideoWidth;
  int height = kDefaultVideoHeight;
  std::optional<int> crf;          // nothing: the format's default
  std::string preset;              // empty: the format's default
  bool constantFrameRate = false;  // every frame encoded; else a frame only when the screen changes
  bool operator==(const VideoSettings&) const = default;
};

}  // namespace sirvane
