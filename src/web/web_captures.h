// What a run in the page hands back to the page's test entry: screenshots at show times (and
// "end"), the FM log and the transcript, kept in memory with the capture layer's formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/screen_image.h"
#include "platform/show_time.h"

namespace sirvane {

class Machine;

struct WebScreenshot {
  std::optional<ShowTime> time;  // nothing: "end", the last frame shown in a graphics mode
  RgbImage image;
  bool taken = false;
};

class WebCaptures {
 public:
  // Screenshots in the order asked for.
  explicit WebCaptures(std::vector<std::optional<ShowTime>> screenshotTimes);

  ShowTime NextDeadline() const;
  void Reached(Machine& machine, ShowTime now);
  void BeforeModeSet(Machine& machine);
  void OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value);
  void OnText(ShowTime now, std::string_view commandWord, std::string_view text);
  // After the run: the "end" screenshots; a message for each one the run ended before.
  void Finish(Machine& machine, std::ostream& messages);

  const std::vector<WebScreenshot>& Screenshots() const { return screenshots_; }
  const std::string& FmLog() const { return fmLog_; }
  const std::string& Transcript() const { return transcript_; }

 private:
  std::vector<WebScreenshot> screenshots_;
  std::vector<size_t> timed_;  // indexes of the timed screenshots, in time order
  size_t nextTimed_ = 0;
  bool wantsEndFrame_ = false;
  std::optional<RgbImage> lastGraphicsFrame_;
  std::string fmLog_;
  std::string transcript_;
};

}  // namespace sirvane
