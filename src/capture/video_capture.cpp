/*
 * Samples the screen at fixed frame times and feeds a VideoEncoder from the video module. Take
 * holds one frame back in taken_; Submit passes it on when the next is taken or when Finish runs,
 * which may drop it instead. Open must succeed first, since the later steps use file_ unchecked. A
 * failed write sets failed_, after which Reached and OnAudio do nothing more.
 */
#include "capture/video_capture.h"

#include <algorithm>

#include "capture/video_formats.h"
#include "capture/video_module.h"

namespace sirvane {

namespace {

constexpr int kMostSecondsBetweenKeys = 2;

}  // namespace

bool VideoCapture::Open(int soundRateHz, VideoError& error) {
  const LoadedVideoModule& loaded = LoadVideoModule();
  const VideoFormat* format = VideoFormatOf(settings_.file);
  if (!loaded.module || !format || !loaded.module->installed(*format)) {
    error = {loaded.module ? "the installed libraries cannot write its container" : loaded.error, loaded.outOfMemory};
    return false;
  }
  file_ = loaded.module->create();
  return file_->Open(settings_, *format, soundRateHz, error);
}

// Computed from the frame number rather than by adding up steps, so rounding does not build up: at
// 60 frames a second, frame 60 falls exactly on one second.
ShowTime VideoCapture::FrameTime(int64_t frame) const { return frame * kUnitsPerSecond / settings_.framesPerSecond; }

ShowTime VideoCapture::NextDeadline() const { return failed_ ? kNever : FrameTime(framesTaken_); }

// When several frame times have passed, each gets the same screen, so only the first of them can
// count as changed.
void VideoCapture::Reached(const VideoState& video, ShowTime now) {
  while (!failed_ && FrameTime(framesTaken_) <= now) Take(video);
}

// A screen unchanged since the last frame is not drawn again.
void VideoCapture::Take(const VideoState& video) {
  // The held frame must go out before taken_ is overwritten below.
  Submit();
  const bool changed = watch_.Changed(video);
  taken_ = TakenFrame{framesTaken_++, changed, changed ? RenderScreen(video) : RgbImage{}};
}

// At 60 frames a second a key falls due 120 frames after the last one. lastKey_ starts at 0, so
// frame 0 is not asked for as a key.
bool VideoCapture::KeyDue(int64_t frame) const {
  return !settings_.constantFrameRate &&
         frame - lastKey_ >= int64_t{kMostSecondsBetweenKeys} * settings_.framesPerSecond;
}

void VideoCapture::Submit() {
  if (!taken_) return;
  const int64_t frame = taken_->index;
  if (taken_->changed) {
    Encode(frame, std::move(taken_->image));
  } else if (settings_.constantFrameRate || KeyDue(frame)) {
    Encode(frame, std::nullopt);
  }
  taken_.reset();
}

// `image`, or the picture before again when there is none.
void VideoCapture::Encode(int64_t frame, std::optional<RgbImage> image) {
  const bool key = KeyDue(frame);
  if (key) lastKey_ = frame;
  lastEncoded_ = frame;
  const bool written = image ? file_->WritePicture(std::move(*image), frame, key) : file_->RepeatPicture(frame, key);
  if (!written) failed_ = true;
}

void VideoCapture::OnAudio(const int16_t* interleavedStereo, size_t frames) {
  if (!failed_ && !file_->WriteSound(interleavedStereo, frames)) failed_ = true;
}

const VideoError& VideoCapture::Error() const { return file_->Error(); }

bool VideoCapture::Finish(const VideoState& video, ShowTime end) {
  const int64_t frames =
      std::max<int64_t>(1, (end * settings_.framesPerSecond + kUnitsPerSecond / 2) / kUnitsPerSecond);
  // At 60 frames a second, an end of 1.505 s gives 90 frames, numbered 0 to 89; frame 90, taken at
  // 1.5 s, is dropped here.
  if (taken_ && taken_->index >= frames) taken_.reset();
  Submit();
  while (!failed_ && framesTaken_ < frames) {
    Take(video);
    Submit();
  }
  // The last frame time is encoded too, so that every container holds where the video ends
  // (Matroska keeps no length for a picture).
  if (!failed_ && lastEncoded_ < frames - 1) Encode(frames - 1, std::nullopt);
  if (failed_) {
    file_->Abandon();
    return false;
  }
  if (file_->Finish(frames)) return true;
  failed_ = true;
  return false;
}

}  // namespace sirvane
