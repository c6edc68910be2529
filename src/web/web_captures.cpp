/*
 * Collects a run's screenshots and logs in memory. screenshots_ keeps the order asked for, while
 * timed_ lists indexes into it by time and nextTimed_ marks the first one not yet taken. Reached
 * moves that mark on as show time passes, and Finish fills the untimed shots and reports the timed
 * ones left over. BeforeModeSet must run while the old mode's picture is still there to render.
 */
#include "web/web_captures.h"

#include <algorithm>
#include <ostream>

#include "capture/capture_lines.h"
#include "capture/show_seconds.h"
#include "platform/machine.h"

namespace sirvane {

WebCaptures::WebCaptures(std::vector<std::optional<ShowTime>> screenshotTimes) {
  for (const auto& time : screenshotTimes) {
    if (time)
      timed_.push_back(screenshots_.size());
    else
      wantsEndFrame_ = true;
    screenshots_.push_back({time, {}, false});
  }
  std::stable_sort(timed_.begin(), timed_.end(),
                   [this](size_t a, size_t b) { return *screenshots_[a].time < *screenshots_[b].time; });
}

ShowTime WebCaptures::NextDeadline() const {
  return nextTimed_ < timed_.size() ? *screenshots_[timed_[nextTimed_]].time : kNever;
}

void WebCaptures::Reached(Machine& machine, ShowTime now) {
  if (nextTimed_ >= timed_.size() || *screenshots_[timed_[nextTimed_]].time > now) return;
  const RgbImage image = RenderScreen(machine.Video());
  // Shots that are due together share one rendering: with times 2, 2 and 3, reaching 2 takes the
  // first two.
  while (nextTimed_ < timed_.size() && *screenshots_[timed_[nextTimed_]].time <= now) {
    WebScreenshot& shot = screenshots_[timed_[nextTimed_++]];
    shot.image = image;
    shot.taken = true;
  }
}

void WebCaptures::BeforeModeSet(Machine& machine) {
  const VideoState& video = machine.Video();
  if (wantsEndFrame_ && !video.geometry.text) lastGraphicsFrame_ = RenderScreen(video);
}

void WebCaptures::OnFmWrite(ShowTime now, int bank, uint8_t reg, uint8_t value) {
  fmLog_ += FmLogLine(now, bank, reg, value);
}

void WebCaptures::OnText(ShowTime now, std::string_view commandWord, std::string_view text) {
  transcript_ += TranscriptLine(now, commandWord, text);
}

void WebCaptures::Finish(Machine& machine, std::ostream& messages) {
  const VideoState& video = machine.Video();
  for (WebScreenshot& shot : screenshots_) {
    if (shot.time) continue;
    // A run that ends in text mode gives the graphics picture saved at the last mode set that left
    // one, or the text screen if there was none.
    shot.image = !video.geometry.text || !lastGraphicsFrame_ ? RenderScreen(video) : *lastGraphicsFrame_;
    shot.taken = true;
  }
  for (; nextTimed_ < timed_.size(); ++nextTimed_) {
    messages << "sirvane: no screenshot at " << FormatShowSeconds(*screenshots_[timed_[nextTimed_]].time)
             << " s: the run ended at " << FormatShowSeconds(machine.Now()) << " s\n";
  }
}

}  // namespace sirvane
