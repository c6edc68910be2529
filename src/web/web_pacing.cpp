#include "web/web_pacing.h"

#include <emscripten.h>

#include <algorithm>

namespace sirvane {

namespace {

// Paced by the wall clock, a machine this far behind gives up catching up.
constexpr double kMaxLagSeconds = 0.1;
// The page gets a turn of its event loop at least this often.
constexpr double kYieldPeriodMs = 16;

}  // namespace

double WebPacing::SecondsAhead(ShowTime now, ShowTime target, int sampleRateHz) {
  const double queued = (handedFrames_ - playedFrames_) / sampleRateHz;
  if (queued > 0) {
    anchored_ = false;  // the wall clock takes over from where the sound runs out
    return queued + ToSeconds(target - now);
  }
  const double wallMs = emscripten_get_now();
  if (!anchored_) {
    anchorShow_ = now;
    anchorWallMs_ = wallMs;
    anchored_ = true;
  }
  const double ahead = ToSeconds(target - anchorShow_) - (wallMs - anchorWallMs_) / 1000;
  if (ahead < -kMaxLagSeconds) {
    anchorShow_ = target;
    anchorWallMs_ = wallMs;
    return 0;
  }
  return ahead;
}

void WebPacing::Sleep(double seconds) {
  emscripten_sleep(static_cast<unsigned>(std::clamp(seconds * 1000, 0.0, 100.0)));
}

void WebPacing::YieldIfDue() {
  if (emscripten_get_now() - lastYieldMs_ < kYieldPeriodMs) return;
  Sleep(0);
  Slept();
}

void WebPacing::Slept() { lastYieldMs_ = emscripten_get_now(); }

}  // namespace sirvane
