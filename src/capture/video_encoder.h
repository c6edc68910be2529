// What writes a video file for a VideoCapture: the video module's encoders and muxer behind
// an interface, so that only a run that writes a video loads FFmpeg's libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "capture/screen_image.h"
#include "capture/video_formats.h"
#include "capture/video_settings.h"

namespace sirvane {

// Why a video file could not be started or written: the reason for the message, and whether
// it was memory running out (which has an exit status of its own).
struct VideoError {
  std::string reason;
  bool outOfMemory = false;
};

class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;  // an unfinished file is removed

  // Creates the file and opens the encoders; false with `error` set (the file is then gone).
  virtual bool Open(const VideoSettings& settings, const VideoFormat& format, int soundRateHz, VideoError& error) = 0;

  // Each returns false once a write has failed; Error() then says why. A picture is shown
  // from frame time `frame` up to the next one's; Repeat shows the last picture again from
  // there; `key` makes either a frame a player can start from.
  virtual bool WritePicture(RgbImage image, int64_t frame, bool key) = 0;
  virtual bool RepeatPicture(int64_t frame, bool key) = 0;
  virtual bool WriteSound(const int16_t* interleavedStereo, size_t frames) = 0;

  // Ends the last picture at `endFrame` and completes the file under its name; false (and the
  // partial file removed) when that fails.
  virtual bool Finish(int64_t endFrame) = 0;
  // Removes the partial file.
  virtual void Abandon() = 0;
  virtual const VideoError& Error() const = 0;
};

// What the video module gives, through its one exported function kVideoModuleEntry.
struct VideoModule {
  const char* version;                           // SIRVANE_VERSION of the build it is part of
  bool (*installed)(const VideoFormat& format);  // the libraries hold its muxer and encoders
  std::unique_ptr<VideoEncoder> (*create)();
};

inline constexpr const char* kVideoModuleEntry = "SirvaneVideoModule";
inline constexpr const char* kVideoModuleFile = "sirvane-video.so";

}  // namespace sirvane
