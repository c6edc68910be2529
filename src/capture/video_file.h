// A video file being written: pictures and sound through FFmpeg's muxer, under a temporary
// name beside the target until it is complete, so no partial file ever looks finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/encoder_stream.h"
#include "capture/job_thread.h"
#include "capture/picture_encoder.h"
#include "capture/screen_image.h"
#include "capture/sound_encoder.h"
#include "capture/video_settings.h"

namespace sirvane {

class VideoFile {
 public:
  VideoFile();
  ~VideoFile();  // an unfinished file is removed
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  // Creates the file and opens the encoders; false with `error` set (the file is then gone).
  bool Open(const VideoSettings& settings, const VideoFormat& format, int soundRateHz, std::string& error);

  // Each returns false once a write has failed; Error() then says why. The pictures and the
  // sound are encoded on threads of their own while the run goes on, so a failure shows
  // some frames later.
  bool WritePicture(RgbImage image);
  bool RepeatPicture();
  bool WriteSound(const int16_t* interleavedStereo, size_t frames);

  // Waits for the threads to encode what they were given, flushes the encoders, writes the
  // trailer and gives the file its name; false (and the partial file removed) when that fails.
  bool Finish();
  // Removes the partial file.
  void Abandon();
  const std::string& Error() const { return error_; }

 private:
  bool Writable() const { return muxer_.context && !failed_; }
  bool QueueSound();
  bool Check(int status);
  bool Fail(const std::string& why);

  std::filesystem::path target_;
  std::filesystem::path partial_;
  SharedMuxer muxer_;
  PictureEncoder pictures_;
  SoundEncoder sound_;
  JobThread pictureJobs_;
  JobThread soundJobs_;
  std::vector<int16_t> pendingSound_;  // interleaved stereo, handed over in batches
  bool failed_ = false;
  std::string error_;
};

}  // namespace sirvane
