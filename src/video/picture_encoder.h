// The pictures of a video file: screen images scaled with sharp pixels and encoded, each
// lasting until the next one, at frame times of the video's rate.
#pragma once

#include <cstdint>
#include <string>

#include "capture/screen_image.h"
#include "capture/video_formats.h"
#include "capture/video_settings.h"
#include "video/encoder_stream.h"

namespace sirvane {

class PictureEncoder {
 public:
  PictureEncoder() = default;
  ~PictureEncoder();
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  bool Open(SharedMuxer& muxer, const VideoSettings& settings, const VideoFormat& format, VideoError& error);
  // From frame time `frame` on, the video shows `image` (Repeat: the picture before, again);
  // `key` makes it a frame a player can start from. A picture is encoded when the next one,
  // or the end, gives its length.
  int Write(const RgbImage& image, int64_t frame, bool key);
  int Repeat(int64_t frame, bool key);
  // The last picture lasts up to `endFrame`; then the encoder's tail.
  int Finish(int64_t endFrame);

 private:
  void Hold(int64_t frame, bool key);
  int SendHeld(int64_t until);

  EncoderStream stream_;
  AVFrame* frame_ = nullptr;
  bool held_ = false;  // frame_ is a picture not yet encoded
};

}  // namespace sirvane
