#include "capture/video_capture.h"

#include <algorithm>

#include "capture/video_formats.h"

namespace sirvane {

bool VideoCapture::Open(int soundRateHz, std::string& error) {
  const VideoFormat* format = InstalledVideoFormatOf(settings_.file);
  std::string why = "no container for its extension";
  if (format && file_.Open(settings_, *format, soundRateHz, why)) return true;
  error = why;
  return false;
}

ShowTime VideoCapture::FrameTime(int64_t frame) const { return frame * kUnitsPerSecond / settings_.framesPerSecond; }

ShowTime VideoCapture::NextDeadline() const { return failed_ ? kNever : FrameTime(framesTaken_); }

void VideoCapture::Reached(const VideoState& video, ShowTime now) {
  while (!failed_ && FrameTime(framesTaken_) <= now) Take(video);
}

// A screen unchanged since the last frame is not drawn again: the encoder repeats it.
void VideoCapture::Take(const VideoState& video) {
  Submit();
  const bool changed = watch_.Changed(video);
  taken_ = TakenFrame{framesTaken_++, changed, changed ? RenderScreen(video) : RgbImage{}};
}

void VideoCapture::Submit() {
  if (!taken_) return;
  const bool written = taken_->changed ? file_.WritePicture(std::move(taken_->image)) : file_.RepeatPicture();
  if (!written) failed_ = true;
  taken_.reset();
}

void VideoCapture::OnAudio(const int16_t* interleavedStereo, size_t frames) {
  if (!failed_ && !file_.WriteSound(interleavedStereo, frames)) failed_ = true;
}

const std::string& VideoCapture::Error() const { return file_.Error(); }

bool VideoCapture::Finish(const VideoState& video, ShowTime end) {
  const int64_t frames =
      std::max<int64_t>(1, (end * settings_.framesPerSecond + kUnitsPerSecond / 2) / kUnitsPerSecond);
  if (taken_ && taken_->index >= frames) taken_.reset();
  Submit();
  while (!failed_ && framesTaken_ < frames) {
    Take(video);
    Submit();
  }
  if (failed_) {
    file_.Abandon();
    return false;
  }
  if (file_.Finish()) return true;
  failed_ = true;
  return false;
}

}  // namespace sirvane
