#include "host/video_capture.h"

#include "host/video_formats.h"

namespace sirvane {

bool VideoCapture::Open(int soundRateHz, std::string& error) {
  const VideoFormat* format = InstalledVideoFormatOf(settings_.file);
  std::string why = "no container for its extension";
  if (format && file_.Open(settings_, *format, soundRateHz, why)) return true;
  error = "sirvane: cannot create the video file " + settings_.file.string() + " (" + why + ")";
  return false;
}

// Computed from the index, so rounding never adds up: at 60 a second, frame 60 falls exactly on
// one second.
ShowTime VideoCapture::FrameTime(int64_t frame) const { return frame * kUnitsPerSecond / settings_.framesPerSecond; }

ShowTime VideoCapture::NextDeadline() const { return failed_ ? kNever : FrameTime(file_.FramesWritten()); }

void VideoCapture::Reached(const VideoState& video, ShowTime now) {
  while (!failed_ && FrameTime(file_.FramesWritten()) <= now) WriteFrame(video);
}

// A screen unchanged since the last frame is not drawn again: the encoder repeats it.
void VideoCapture::WriteFrame(const VideoState& video) {
  Note(watch_.Changed(video) ? file_.WritePicture(RenderScreen(video)) : file_.RepeatPicture());
}

void VideoCapture::OnAudio(const int16_t* interleavedStereo, size_t frames) {
  if (!failed_) Note(file_.WriteSound(interleavedStereo, frames));
}

void VideoCapture::Note(bool written) {
  if (!written) failed_ = true;
}

std::string VideoCapture::Error() const {
  return "sirvane: cannot write the video file " + settings_.file.string() + " (" + file_.Error() +
         "); the partial file is removed";
}

bool VideoCapture::Finish(const VideoState& video, ShowTime end) {
  // Frames cover the run: the last one starts before its end, and there is at least one.
  while (!failed_ && (FrameTime(file_.FramesWritten()) < end || file_.FramesWritten() == 0)) WriteFrame(video);
  if (failed_) {
    file_.Abandon();
    return false;
  }
  if (file_.Finish()) return true;
  failed_ = true;
  return false;
}

}  // namespace sirvane
