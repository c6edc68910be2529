// Keeps a paced run's show time with the sound the page has played (or the wall clock when
// there is none), sleeping in the page's event loop while the machine is ahead.
#pragma once

#include <cstddef>

#include "platform/show_time.h"

namespace sirvane {

class WebPacing {
 public:
  // Frames handed to the page's sound, and frames the page reports played.
  void Handed(size_t frames) { handedFrames_ += static_cast<double>(frames); }
  void Played(double frames) { playedFrames_ = frames; }

  // How far show time `target` lies ahead of what is heard (or of the wall clock), from
  // the machine's present time `now`.
  double SecondsAhead(ShowTime now, ShowTime target, int sampleRateHz);

  // Sleeps for up to `seconds` (at least one turn of the page's event loop).
  static void Sleep(double seconds);
  // A turn of the page's event loop when the machine has run this long without one, so the
  // page keeps drawing and taking keys while a show computes.
  void YieldIfDue();
  void Slept();

 private:
  double handedFrames_ = 0;
  double playedFrames_ = 0;
  bool anchored_ = false;
  ShowTime anchorShow_ = 0;
  double anchorWallMs_ = 0;
  double lastYieldMs_ = 0;
};

}  // namespace sirvane
