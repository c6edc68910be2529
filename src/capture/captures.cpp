/*
 * Turns the events of a run into its recordings. The constructor sorts the timed screenshots and
 * opens the line logs, Start creates the video, and the first Reached opens the WAV file. During
 * the run Reached takes what is due while the On... calls feed the logs, the lyrics and the sound.
 * Finish then takes the end screenshots and completes the files. Failures go to the record behind
 * outputs_, and a recording that fails during the run does not stop the others.
 */
#include "capture/captures.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "capture/capture_lines.h"
#include "capture/png_file.h"
#include "capture/show_seconds.h"
#include "platform/machine.h"
#include "platform/whole_file.h"

namespace sirvane {

namespace {

constexpr uintmax_t kWavHeaderBytes = 44;  // the smallest header of a WAV file

}  // namespace

Captures::Captures(CaptureOptions options) : options_(std::move(options)) {
  // outputs_ may point into this object's own ownOutputs_, so it must be set before anything below
  // reports or opens through it.
  if (!options_.outputs) ownOutputs_.emplace(options_.messages);
  outputs_ = options_.outputs ? options_.outputs : &*ownOutputs_;
  for (const ScreenshotRequest& request : options_.screenshots) {
    if (request.time)
      timed_.push_back(request);
    else
      wantsEndFrame_ = true;
  }
  // Reached and Finish walk this list with one index, so it must be in time order; requests for
  // the same time keep the order they were given in. Each entry has a time, so the dereference
  // holds.
  std::stable_sort(timed_.begin(), timed_.end(),
                   [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return *a.time < *b.time; });
  transcript_.Open(*outputs_, "--transcript", "transcript", options_.transcript, options_.transcriptSink);
  fmLog_.Open(*outputs_, "--fm-log", "FM log", options_.fmLog, options_.fmLogSink);
  // For the trace "-" means the messages stream, not standard output, so the path is emptied and
  // the stream is passed as the sink.
  trace_.Open(*outputs_, "--trace", "trace", options_.trace == "-" ? std::filesystem::path() : options_.trace,
              options_.trace == "-" ? &Messages() : nullptr);
}

bool Captures::Start(int soundRateHz) {
  if (options_.video.file.empty()) return true;
  videoId_ = outputs_->Claim("--video", "video file", options_.video.file);
  video_.emplace(options_.video);
  VideoError error;
  if (video_->Open(soundRateHz, error)) return true;
  if (error.outOfMemory) outputs_->RanOutOfMemory();
  outputs_->Failed(videoId_, "create", error.reason, "the run does not start");
  // Without a video_ the later calls skip the video; the error was read before this.
  video_.reset();
  return false;
}

std::ostream& Captures::Messages() const { return outputs_->Messages(); }

ShowTime Captures::NextDeadline() const {
  const ShowTime screenshot = nextTimed_ < timed_.size() ? *timed_[nextTimed_].time : kNever;
  return video_ ? std::min(screenshot, video_->NextDeadline()) : screenshot;
}

// The caller should come back at NextDeadline; a late call still catches up on every screenshot
// due by then.
void Captures::Reached(Machine& machine, ShowTime now) {
  if (!wavTried_) OpenWav(machine.SampleRateHz());
  if (nextTimed_ < timed_.size() && *timed_[nextTimed_].time <= now) {
    // One rendering serves all the screenshots that are due: with requests at 1 s and 2 s and a
    // call at 3 s, both files get the same picture.
    const RgbImage image = RenderScreen(machine.Video());
    while (nextTimed_ < timed_.size() && *timed_[nextTimed_].time <= now) Save(image, timed_[nextTimed_++]);
  }
  if (!video_) return;
  video_->Reached(machine.Video(), now);
  if (video_->Failed()) DropFailedVideo();
}

// A video that cannot be written goes, partial file and all; the run goes on without it.
void Captures::DropFailedVideo() {
  if (video_->Error().outOfMemory) outputs_->RanOutOfMemory();
  outputs_->Failed(videoId_, "write", video_->Error().reason,
                   "the partial file is removed; the run goes on without it");
  // Must come last: the reason in the message is read from the capture that this destroys.
  video_.reset();
}

void Captures::BeforeModeSet(Machine& machine) {
  lyrics_.OnCleared(machine.Now());
  const VideoState& video = machine.Video();
  // Runs before the mode changes, while the video state still describes the old screen. Text
  // screens are passed over, so a run that ends in text mode can still deliver its last graphics
  // picture.
  if (wantsEndFrame_ && !video.geometry.text) lastGraphicsFrame_ = RenderScreen(video);
}

void Captures::OnText(ShowTime now, std::string_view commandWord, std::string_view text) {
  if (transcript_.IsOpen()) transcript_.Write(TranscriptLine(now, commandWord, text));
}

void Captures::OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) {
  if (fmLog_.IsOpen()) fmLog_.Write(FmLogLine(now, bank, reg, value));
}

void Captures::OnTrace(ShowTime now, std::string_view source, int line, std::string_view text) {
  trace_.Write(TraceLine(now, source, line, text));
}

void Captures::OnPlacedText(ShowTime now, const PlacedText& place, std::string_view text) {
  if (!options_.lyrics.empty()) lyrics_.OnText(now, place, text);
}

void Captures::OnScreenCleared(ShowTime now) { lyrics_.OnCleared(now); }

void Captures::WriteLyrics(ShowTime now) {
  if (options_.lyrics.empty()) return;
  const bool toStandardOutput = options_.lyrics == "-";
  const LyricsFormat format = toStandardOutput ? LyricsFormat::kLrc : *LyricsFormatOf(options_.lyrics.string());
  const std::string text = FormatLyrics(lyrics_.Finish(now), format);  // at the end: the formats need every line's end
  const std::filesystem::path target = WhereWritingLands(options_.lyrics);
  std::error_code ignored;
  const auto status = std::filesystem::status(target, ignored);
  // A status that cannot be read counts as no file; the replacement below is then tried and
  // reports its own error. The answer is taken before writing, because the failure message depends
  // on it.
  const bool existed = std::filesystem::exists(status);
  if (!toStandardOutput && (!existed || std::filesystem::is_regular_file(status))) {
    // A file is replaced whole or not at all: a full disk leaves the older one as it was.
    const OutputId id = outputs_->Claim("--lyrics", "lyrics", options_.lyrics, OutputTarget::FileOrStandardOutput);
    std::string error;
    if (!ReplaceFileWhole(target, text, error)) {
      outputs_->Failed(id, "write", error, existed ? "the file is left as it was" : "no file is made");
    }
    return;
  }
  // These targets cannot be swapped for a new file, so the text is written into them as a stream.
  LineOutput file;
  file.Open(*outputs_, "--lyrics", "lyrics", options_.lyrics);  // standard output, a device, a pipe
  if (file.IsOpen()) file.Write(text);
  file.Close();
}

void Captures::OnAudio(const int16_t* interleavedStereo, size_t frames) {
  // The video and the WAV file fail independently: a video dropped here does not keep the same
  // samples from the WAV file.
  if (video_) {
    video_->OnAudio(interleavedStereo, frames);
    if (video_->Failed()) DropFailedVideo();
  }
  std::string error;
  if (wav_.Write(interleavedStereo, frames, error)) return;
  // The file keeps what was written before the failure, under a header that says so.
  char kept[64];
  // The length is taken before CloseWav ends the recording.
  std::snprintf(kept, sizeof kept, "it keeps the first %.2f s of sound", wav_.Seconds());
  // When closing fails too, CloseWav has already reported it and removed the file, so a message
  // about the kept sound would be untrue.
  if (CloseWav()) outputs_->Failed(wavId_, "write", error, std::string(kept) + "; the run goes on without it");
}

void Captures::OpenWav(int sampleRateHz) {
  // Set before the attempt, so that neither a failure nor an empty path leads to another try at
  // the next tick.
  wavTried_ = true;
  if (options_.wav.empty()) return;
  wavId_ = outputs_->Claim("--wav", "WAV file", options_.wav);
  std::string error;
  if (wav_.Open(options_.wav, sampleRateHz, error)) return;
  // A file left without its header (a full disk) would not play: it goes.
  std::error_code ignored;
  // The link itself is examined, so a link or a device is never removed. A file of 0 bytes goes,
  // one of 44 or more stays; if the size cannot be read, file_size returns the largest value and
  // the file stays as well.
  const bool headerless = std::filesystem::is_regular_file(std::filesystem::symlink_status(options_.wav, ignored)) &&
                          std::filesystem::file_size(options_.wav, ignored) < kWavHeaderBytes;
  const bool removed = headerless && std::filesystem::remove(options_.wav, ignored);
  outputs_->Failed(wavId_, "create", error,
                   removed ? "the file is removed; the run goes on without it" : "the run goes on without it");
}

// A WAV whose header cannot be completed would look whole while it is not: it goes.
bool Captures::CloseWav() {
  std::string error;
  if (wav_.Close(error)) return true;
  std::error_code ignored;
  // As in OpenWav, only a regular file is removed, not a link or a device standing at that path.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(options_.wav, ignored)))
    std::filesystem::remove(options_.wav, ignored);
  outputs_->Failed(wavId_, "complete", error, "the file is removed");
  return false;
}

void Captures::Save(const RgbImage& image, const ScreenshotRequest& request) {
  std::string error;
  if (WritePng(request.file, image, error)) return;
  // The output is claimed only after a failed write, to have an id to report it under.
  const OutputId id = outputs_->Claim("--screenshot", "screenshot", request.file);
  outputs_->Failed(id, "write", error, "the run goes on");
}

void Captures::Finish(Machine& machine) {
  // A run that ended before the first Reached still gets its WAV file. This and the rendering of
  // the remaining sound must precede CloseWav and FinishVideo.
  if (!wavTried_) OpenWav(machine.SampleRateHz());
  machine.RenderSoundToNow();  // the recording lasts as long as the run, not up to its last tick
  const VideoState& video = machine.Video();
  std::optional<RgbImage> endFrame;
  for (const ScreenshotRequest& request : options_.screenshots) {
    if (request.time) continue;
    if (!endFrame) {
      // The current screen is used when it is in a graphics mode, or when no graphics frame was
      // kept; otherwise the kept frame is. It is made once and shared by all "end" requests.
      endFrame = !video.geometry.text || !lastGraphicsFrame_ ? RenderScreen(video) : *lastGraphicsFrame_;
    }
    Save(*endFrame, request);
  }
  // Whatever Reached has not taken by now lies after the end of the run, so it is reported rather
  // than saved with a wrong picture.
  for (; nextTimed_ < timed_.size(); ++nextTimed_) {
    Messages() << "sirvane: no screenshot " << timed_[nextTimed_].file.string() << ": the run ended at "
               << FormatShowSeconds(machine.Now()) << " s, before " << FormatShowSeconds(*timed_[nextTimed_].time)
               << " s\n";
  }
  CloseWav();
  FinishVideo(machine);
  WriteLyrics(machine.Now());
  transcript_.Close();
  fmLog_.Close();
  trace_.Close();
}

void Captures::FinishVideo(Machine& machine) {
  // Finish gets the final screen and time, so the video can extend to the end of the run.
  if (!video_ || video_->Finish(machine.Video(), machine.Now())) return;
  if (video_->Error().outOfMemory) outputs_->RanOutOfMemory();
  outputs_->Failed(videoId_, "complete", video_->Error().reason, "the partial file is removed");
  video_.reset();
}

}  // namespace sirvane
