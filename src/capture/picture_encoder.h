// The pictures of a video file: screen images scaled with sharp pixels and encoded at a
// constant frame rate.
#pragma once

#include <cstdint>
#include <string>

#include "capture/encoder_stream.h"
#include "capture/screen_image.h"
#include "capture/video_formats.h"
#include "capture/video_settings.h"

namespace sirvane {

class PictureEncoder {
 public:
  PictureEncoder() = default;
  ~PictureEncoder();
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  bool Open(SharedMuxer& muxer, const VideoSettings& settings, const VideoFormat& format, std::string& error);
  // The next frame shows `image`; Repeat shows the previous picture again.
  int Write(const RgbImage& image);
  int Repeat();
  int Finish() { return stream_.Send(nullptr); }
  int64_t FramesWritten() const { return frames_; }

 private:
  int SendFrame();

  EncoderStream stream_;
  AVFrame* frame_ = nullptr;
  int64_t frames_ = 0;
};

}  // namespace sirvane
