// What both hosts record of a run: screenshots, the sound (WAV), the transcript and the FM log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/lyrics_capture.h"
#include "host/screen_image.h"
#include "host/video_capture.h"
#include "host/video_settings.h"
#include "host/wav_file.h"
#include "platform/show_time.h"

namespace sirvane {

class Machine;

// Exit status when an output file cannot be created or written.
inline constexpr int kStatusCannotWrite = 4;

struct ScreenshotRequest {
  std::optional<ShowTime> time;  // nothing: "end", the last frame shown in a graphics mode
  std::filesystem::path file;
  bool operator==(const ScreenshotRequest&) const = default;
};

struct CaptureOptions {
  std::vector<ScreenshotRequest> screenshots;
  std::filesystem::path wav;               // empty: no recording
  VideoSettings video;                     // file empty: no video
  std::filesystem::path transcript;        // empty: none (unless transcriptSink)
  std::filesystem::path fmLog;             // empty: none (unless fmLogSink)
  std::filesystem::path trace;             // empty: none; "-": the messages stream
  std::ostream* transcriptSink = nullptr;  // used instead of a transcript file
  std::ostream* fmLogSink = nullptr;       // used instead of an FM log file
  std::filesystem::path lyrics;            // empty: none; "-": standard output (as LRC)
  std::ostream* messages = nullptr;        // "sirvane: " messages; nullptr: std::cerr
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
  // file. Throws RunEnded (status 4) once when the video cannot be written.
  void Reached(Machine& machine, ShowTime now);
  // Keeps the last graphics frame before a mode set replaces it.
  void BeforeModeSet(Machine& machine);
  void OnText(ShowTime now, std::string_view commandWord, std::string_view text);
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value);
  bool Traces() const { return trace_ != nullptr; }
  void OnTrace(ShowTime now, std::string_view source, int line, std::string_view text);
  void OnPlacedText(ShowTime now, const PlacedText& place, std::string_view text);
  void OnScreenCleared(ShowTime now);
  void OnAudio(const int16_t* interleavedStereo, size_t frames);
  // After the run: the "end" screenshots, a note on each screenshot the run ended before,
  // and every file completed (the sound rendered up to the end of the run). Returns 0, or
  // the exit status 4 when the video could not be completed.
  int Finish(Machine& machine);

  std::ostream& Messages() const;
  bool RecordsSound() const { return !options_.wav.empty() || !options_.video.file.empty(); }

 private:
  void OpenWav(int sampleRateHz);
  int FinishVideo(Machine& machine);
  void WriteLyrics(ShowTime now);
  void Save(const RgbImage& image, const std::filesystem::path& file);
  std::ostream* OpenLog(const std::filesystem::path& path, std::ofstream& file, std::ostream* sink, const char* what);

  CaptureOptions options_;
  std::vector<ScreenshotRequest> timed_;  // in time order
  size_t nextTimed_ = 0;                  // the first not yet taken
  bool wantsEndFrame_ = false;
  std::optional<RgbImage> lastGraphicsFrame_;
  bool wavTried_ = false;
  WavFile wav_;
  std::optional<VideoCapture> video_;
  bool videoFailureReported_ = false;
  std::ofstream transcriptFile_;
  std::ofstream fmLogFile_;
  std::ostream* transcript_ = nullptr;
  std::ostream* fmLog_ = nullptr;
  std::ofstream traceFile_;
  std::ostream* trace_ = nullptr;
  LyricsCapture lyrics_;
};

}  // namespace sirvane
