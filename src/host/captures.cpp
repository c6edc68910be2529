/*
 * Turns the events of a run into files: pictures, sound, video, lyrics and logs with one line per
 * event. The constructor opens the logs and Start the video, while the WAV file waits for the
 * machine's sample rate and is opened by the first Reached or, failing that, by Finish. During the
 * run NextDeadline says when Reached is next due. Finish comes last, because it takes the end
 * pictures and closes the outputs. A failed output other than the video costs a message, and the
 * run goes on.
 */
#include "host/captures.h"

#include <algorithm>
#include <iostream>

#include "host/capture_lines.h"
#include "host/png_file.h"
#include "host/show_seconds.h"
#include "platform/machine.h"
#include "platform/run_ended.h"

namespace sirvane {

Captures::Captures(CaptureOptions options) : options_(std::move(options)) {
  for (const ScreenshotRequest& request : options_.screenshots) {
    if (request.time)
      timed_.push_back(request);
    else
      wantsEndFrame_ = true;
  }
  // Stable, so requests for the same time are saved in the order they were given.
  std::stable_sort(timed_.begin(), timed_.end(),
                   [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return *a.time < *b.time; });
  transcript_ = OpenLog(options_.transcript, transcriptFile_, options_.transcriptSink, "transcript");
  fmLog_ = OpenLog(options_.fmLog, fmLogFile_, options_.fmLogSink, "FM log");
  trace_ = OpenLog(options_.trace, traceFile_, options_.trace == "-" ? &Messages() : nullptr, "trace");
}

bool Captures::Start(int soundRateHz) {
  if (options_.video.file.empty()) return true;
  video_.emplace(options_.video);
  std::string error;
  if (video_->Open(soundRateHz, error)) return true;
  Messages() << error << "\n";
  // Without the reset, Finish would go on to complete a video that never opened.
  video_.reset();
  return false;
}

std::ostream& Captures::Messages() const { return options_.messages ? *options_.messages : std::cerr; }

std::ostream* Captures::OpenLog(const std::filesystem::path& path, std::ofstream& file, std::ostream* sink,
                                const char* what) {
  if (sink) return sink;
  if (path.empty()) return nullptr;
  file.open(path, std::ios::binary | std::ios::trunc);
  if (file) return &file;
  Messages() << "sirvane: cannot create the " << what << " " << path.string() << "; the run goes on without it\n";
  return nullptr;
}

ShowTime Captures::NextDeadline() const {
  // timed_ is sorted, so the first request not yet taken is also the earliest.
  const ShowTime screenshot = nextTimed_ < timed_.size() ? *timed_[nextTimed_].time : kNever;
  return video_ ? std::min(screenshot, video_->NextDeadline()) : screenshot;
}

void Captures::Reached(Machine& machine, ShowTime now) {
  if (!wavTried_) OpenWav(machine.SampleRateHz());
  if (nextTimed_ < timed_.size() && *timed_[nextTimed_].time <= now) {
    // One rendering serves every request already due: with requests at 5 and 5.01 s and now at
    // 5.02 s, both files get the same picture.
    const RgbImage image = RenderScreen(machine.Video());
    while (nextTimed_ < timed_.size() && *timed_[nextTimed_].time <= now) Save(image, timed_[nextTimed_++].file);
  }
  if (!video_) return;
  video_->Reached(machine.Video(), now);
  if (video_->Failed() && !videoFailureReported_) {
    // Set before the throw, so that neither a later call nor FinishVideo reports the same failure
    // again.
    videoFailureReported_ = true;
    throw RunEnded{kStatusCannotWrite, video_->Error()};
  }
}

void Captures::BeforeModeSet(Machine& machine) {
  lyrics_.OnCleared(machine.Now());
  const VideoState& video = machine.Video();
  // Text screens are not kept, so going from graphics through several text modes still leaves the
  // last graphics frame.
  if (wantsEndFrame_ && !video.geometry.text) lastGraphicsFrame_ = RenderScreen(video);
}

void Captures::OnText(ShowTime now, std::string_view commandWord, std::string_view text) {
  if (transcript_) *transcript_ << TranscriptLine(now, commandWord, text);
}

void Captures::OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) {
  if (fmLog_) *fmLog_ << FmLogLine(now, bank, reg, value);
}

// trace_ is used without a test, so call this only when Traces() is true.
void Captures::OnTrace(ShowTime now, std::string_view source, int line, std::string_view text) {
  *trace_ << TraceLine(now, source, line, text);
}

void Captures::OnPlacedText(ShowTime now, const PlacedText& place, std::string_view text) {
  if (!options_.lyrics.empty()) lyrics_.OnText(now, place, text);
}

void Captures::OnScreenCleared(ShowTime now) { lyrics_.OnCleared(now); }

void Captures::WriteLyrics(ShowTime now) {
  if (options_.lyrics.empty()) return;
  const bool toStandardOutput = options_.lyrics == "-";
  // The format is dereferenced untested, so the extension must be a known one; CheckValues in
  // command_line.cpp refuses the others.
  const LyricsFormat format = toStandardOutput ? LyricsFormat::kLrc : *LyricsFormatOf(options_.lyrics.string());
  const std::string text = FormatLyrics(lyrics_.Finish(now), format);
  if (toStandardOutput) {
    std::cout << text << std::flush;
    return;
  }
  std::ofstream file(options_.lyrics, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes, so the test below also catches a write that fails only at this point.
  file.close();
  if (!file) Messages() << "sirvane: cannot write the lyrics " << options_.lyrics.string() << "\n";
}

void Captures::OnAudio(const int16_t* interleavedStereo, size_t frames) {
  wav_.Write(interleavedStereo, frames);
  if (video_) video_->OnAudio(interleavedStereo, frames);
}

void Captures::OpenWav(int sampleRateHz) {
  // Set even when no WAV is wanted or opening fails, so that opening is tried only once.
  wavTried_ = true;
  if (options_.wav.empty()) return;
  std::string error;
  if (!wav_.Open(options_.wav, sampleRateHz, error)) {
    Messages() << "sirvane: cannot create the WAV file " << options_.wav.string() << " (" << error
               << "); the run goes on without it\n";
  }
}

void Captures::Save(const RgbImage& image, const std::filesystem::path& file) {
  std::string error;
  if (!WritePng(file, image, error)) {
    Messages() << "sirvane: cannot write the screenshot " << file.string() << " (" << error << "); the run goes on\n";
  }
}

int Captures::Finish(Machine& machine) {
  if (!wavTried_) OpenWav(machine.SampleRateHz());
  machine.RenderSoundToNow();  // the recording lasts as long as the run, not up to its last tick
  const VideoState& video = machine.Video();
  std::optional<RgbImage> endFrame;
  for (const ScreenshotRequest& request : options_.screenshots) {
    if (request.time) continue;
    if (!endFrame) {
      // The current screen serves if it is in a graphics mode or no graphics frame was kept; a run
      // that ends in text mode otherwise gets the frame from BeforeModeSet.
      endFrame = !video.geometry.text || !lastGraphicsFrame_ ? RenderScreen(video) : *lastGraphicsFrame_;
    }
    Save(*endFrame, request.file);
  }
  for (; nextTimed_ < timed_.size(); ++nextTimed_) {
    Messages() << "sirvane: no screenshot " << timed_[nextTimed_].file.string() << ": the run ended at "
               << FormatShowSeconds(machine.Now()) << " s, before " << FormatShowSeconds(*timed_[nextTimed_].time)
               << " s\n";
  }
  wav_.Close();
  WriteLyrics(machine.Now());
  if (transcript_) transcript_->flush();
  if (fmLog_) fmLog_->flush();
  if (trace_) trace_->flush();
  return FinishVideo(machine);
}

// A failure that Reached has already thrown is not printed again, but it still gives the failure
// status.
int Captures::FinishVideo(Machine& machine) {
  if (!video_ || video_->Finish(machine.Video(), machine.Now())) return 0;
  if (!videoFailureReported_) Messages() << video_->Error() << "\n";
  videoFailureReported_ = true;
  return kStatusCannotWrite;
}

}  // namespace sirvane
