// A video file being written: pictures and sound through FFmpeg's muxer, under a temporary
// name beside the target until it is complete, so no partial file ever looks finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/screen_image.h"
#include "capture/video_encoder.h"
#include "capture/video_settings.h"
#include "video/encoder_stream.h"
#include "video/job_thread.h"
#include "video/picture_encoder.h"
#include "video/sound_encoder.h"

namespace sirvane {

// The pictures and the sound are encoded on threads of their own while the run goes on, so a
// failure shows some frames later.
class VideoFile final : public VideoEncoder {
 public:
  VideoFile();
  ~VideoFile() override;
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  bool Open(const VideoSettings& settings, const VideoFormat& format, int soundRateHz, VideoError& error) override;
  bool WritePicture(RgbImage image, int64_t frame, bool key) override;
  bool RepeatPicture(int64_t frame, bool key) override;
  bool WriteSound(const int16_t* interleavedStereo, size_t frames) override;
  // Waits for the threads to encode what they were given, then ends the pictures, flushes the
  // encoders, writes the trailer and gives the file its name.
  bool Finish(int64_t endFrame) override;
  void Abandon() override;
  const VideoError& Error() const override { return error_; }

 private:
  bool Writable() const { return muxer_.context && !failed_; }
  bool QueueSound();
  bool OpenMuxer(const VideoSettings& settings, const VideoFormat& format, int soundRateHz, VideoError& error);
  bool Check(int status);

  std::filesystem::path target_;
  std::filesystem::path partial_;
  SharedMuxer muxer_;
  PictureEncoder pictures_;
  SoundEncoder sound_;
  JobThread pictureJobs_;
  JobThread soundJobs_;
  std::vector<int16_t> pendingSound_;  // interleaved stereo, handed over in batches
  bool failed_ = false;
  VideoError error_;
};

}  // namespace sirvane
