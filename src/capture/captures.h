// What both hosts record of a run: screenshots, the sound (WAV), the transcript and the FM log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/line_output.h"
#include "capture/lyrics_capture.h"
#include "capture/run_outputs.h"
#include "capture/screen_image.h"
#include "capture/video_capture.h"
#include "capture/video_settings.h"
#include "capture/wav_file.h"
#include "platform/show_time.h"

namespace sirvane {

class Machine;

struct ScreenshotRequest {
  std::optional<ShowTime> time;  // nothing: "end", the last frame shown in a graphics mode
  std::filesystem::path file;
  bool operator==(const ScreenshotRequest&) const = default;
};

struct CaptureOptions {
  std::vector<ScreenshotRequest> screenshots;
  std::filesystem::path wav;               // empty: no recording
  VideoSettings video;                     // file empty: no video
  std::filesystem::path transcript;        // empty: none (unless transcriptSink); "-": standard output
  std::filesystem::path fmLog;             // empty: none (unless fmLogSink); "-": standard output
  std::filesystem::path trace;             // empty: none; "-": the messages stream
  std::ostream* transcriptSink = nullptr;  // used instead of a transcript file
  std::ostream* fmLogSink = nullptr;       // used instead of an FM log file
  std::filesystem::path lyrics;            // empty: none; "-": standard output (as LRC)
  std::ostream* messages = nullptr;        // "sirvane: " messages; nullptr: std::cerr
  RunOutputs* outputs = nullptr;           // the run's outputs, declared and checked before it; nullptr: the
                                           // captures keep their own record
};

class Captures {
 public:
  explicit Captures(CaptureOptions options);
  Captures(const Captures&) = delete;
  Captures& operator=(const Captures&) = delete;

  // Creates the files that must exist before the run starts (the video); false after a
  // message when one cannot be created.
  bool Start(int soundRateHz);
  // The next timed screenshot or video frame; kNever when there is none.
  ShowTime NextDeadline() const;
  // Takes the screenshots and video frames due by `now`; on the first call opens the WAV
  // file. A video that cannot be written is reported and dropped; the run goes on.
  void Reached(Machine& machine, ShowTime now);
  // Keeps the last graphics frame before a mode set replaces it.
  void BeforeModeSet(Machine& machine);
  void OnText(ShowTime now, std::string_view commandWord, std::string_view text);
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value);
  bool Traces() const { return trace_.IsOpen(); }
  void OnTrace(ShowTime now, std::string_view source, int line, std::string_view text);
  void OnPlacedText(ShowTime now, const PlacedText& place, std::string_view text);
  void OnScreenCleared(ShowTime now);
  void OnAudio(const int16_t* interleavedStereo, size_t frames);
  // After the run: the "end" screenshots, a note on each screenshot the run ended before,
  // and every file completed (the sound rendered up to the end of the run).
  void Finish(Machine& machine);

  std::ostream& Messages() const;
  bool RecordsSound() const { return !options_.wav.empty() || !options_.video.file.empty(); }
  // Whether a capture could not be created or written (the run then ends with status 4).
  bool AnyFailed() const { return outputs_->AnyFailed(); }

 private:
  void OpenWav(int sampleRateHz);
  bool CloseWav();  // false when the file could not be completed (and is removed)
  void DropFailedVideo();
  void FinishVideo(Machine& machine);
  void WriteLyrics(ShowTime now);
  void Save(const RgbImage& image, const ScreenshotRequest& request);

  CaptureOptions options_;
  std::optional<RunOutputs> ownOutputs_;  // when no record was given
  RunOutputs* outputs_;
  std::vector<ScreenshotRequest> timed_;  // in time order
  size_t nextTimed_ = 0;                  // the first not yet taken
  bool wantsEndFrame_ = false;
  std::optional<RgbImage> lastGraphicsFrame_;
  bool wavTried_ = false;
  WavFile wav_;
  OutputId wavId_ = 0;
  std::optional<VideoCapture> video_;
  OutputId videoId_ = 0;
  LineOutput transcript_;
  LineOutput fmLog_;
  LineOutput trace_;
  LyricsCapture lyrics_;
};

}  // namespace sirvane
