// The progress line of a long headless run on standard error: show time done, the bound,
// the speed and the time left, redrawn in place a few times a second.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "platform/show_time.h"

namespace sirvane {

class RunProgress {
 public:
  using Clock = std::chrono::steady_clock;

  // `out` nullptr: no line at all. A run that writes a video or WAV shows it from the
  // start (`fromStart`); any other run once it has taken a few seconds.
  RunProgress(std::ostream* out, ShowTime bound, bool fromStart);
  ~RunProgress();  // takes the line away
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // Redraws the line when it is due; cheap otherwise.
  void Update(ShowTime now, Clock::time_point wall);
  // Takes the line away, for good: the run is ending and its messages follow.
  void Stop();

 private:
  std::ostream* out_;
  ShowTime bound_;
  Clock::time_point start_;
  Clock::time_point nextDraw_;
  bool drawn_ = false;
};

// "12.3 s of 105 s, 4.5× real time, 20 s left"
std::string ProgressText(double showSeconds, double boundSeconds, double wallSeconds);

}  // namespace sirvane
