// The run as a video: the screen as it stands at every frame time of show time, and the
// mixer's sound, into a VideoFile. A frame that shows what the one before showed is not
// encoded (the picture before lasts longer), but for a key frame every two seconds at most,
// so that a player can seek; with constantFrameRate every frame is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "capture/screen_image.h"
#include "capture/screen_watch.h"
#include "capture/video_encoder.h"
#include "capture/video_settings.h"
#include "platform/show_time.h"
#include "platform/video.h"

namespace sirvane {

class VideoCapture {
 public:
  explicit VideoCapture(VideoSettings settings) : settings_(std::move(settings)) {}

  // Creates the file before the run; false with `error` saying why.
  bool Open(int soundRateHz, VideoError& error);

  // The time of the next frame.
  ShowTime NextDeadline() const;
  // Writes every frame due by `now` with the screen as it stands.
  void Reached(const VideoState& video, ShowTime now);
  void OnAudio(const int16_t* interleavedStereo, size_t frames);

  // A write has failed (a full disk); Error() says why.
  bool Failed() const { return failed_; }
  const VideoError& Error() const;

  // After the run, the sound rendered up to `end`: as many frames as cover it (to the
  // nearest frame, at least one), then the file completed. False when it could not be
  // (the partial file is then removed).
  bool Finish(const VideoState& video, ShowTime end);

 private:
  // A frame taken at its time, handed to the encoder once the next one is taken: the run
  // may end before the frame's time is up, and then it is not shown.
  struct TakenFrame {
    int64_t index = 0;
    bool changed = false;
    RgbImage image;  // when changed
  };

  ShowTime FrameTime(int64_t frame) const;
  void Take(const VideoState& video);
  void Submit();
  bool KeyDue(int64_t frame) const;
  void Encode(int64_t frame, std::optional<RgbImage> image);

  VideoSettings settings_;
  std::unique_ptr<VideoEncoder> file_;  // from the video module, once open
  ScreenWatch watch_;
  int64_t framesTaken_ = 0;
  int64_t lastKey_ = 0;       // the frame of the last key frame asked for
  int64_t lastEncoded_ = -1;  // the frame of the last picture handed to the file
  std::optional<TakenFrame> taken_;
  bool failed_ = false;
};

}  // namespace sirvane
