// The video containers Sirvane writes, chosen by the file's extension, with their encoders.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace sirvane {

struct VideoFormat {
  const char* extension;     // with its dot, lower case
  const char* muxer;         // libavformat's name of the container
  const char* videoEncoder;  // libavcodec's names of the encoders
  const char* audioEncoder;
  const char* presetOption;  // the encoder option --video-preset sets
  const char* defaultPreset;
  std::span<const char* const> presets;  // the values the encoder takes
  int defaultCrf;
  int maxCrf;
  const char* tuning;        // further encoder options, "name=value:name=value"; nullptr: none
  const char* muxerOptions;  // the same for the container
  int encoderThreads;        // of the picture encoder; 0: as many as the machine has
};

// Every container Sirvane knows, whether or not the installed libraries can write it.
std::span<const VideoFormat> VideoFormats();

// The format named by the file's extension (case ignored); nullptr when there is none.
const VideoFormat* VideoFormatOf(const std::filesystem::path& file);

// Whether the installed libraries hold its muxer and encoders (this loads the video module;
// false when it cannot be loaded).
bool Installed(const VideoFormat& format);

// "mp4 (libx264, aac), mkv (libx264, flac)": what the installed libraries can write.
std::string InstalledVideoFormatList();

}  // namespace sirvane
