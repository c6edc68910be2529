/*
 * Draws a status line over itself on a stream while a run goes on. The constructor sets when the
 * first line is due, Update compares each wall time with that moment, and Stop, also called by the
 * destructor, erases a drawn line and drops the stream so later updates do nothing.
 */
#include "host/run_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace sirvane {

namespace {

constexpr auto kRedrawPeriod = std::chrono::milliseconds(250);
constexpr auto kQuietStart = std::chrono::seconds(3);  // a short run stays silent

std::string Formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "42 s", "3 min 20 s"
std::string Duration(double seconds) {
  // Rounded before it is split, so 59.6 gives "1 min 0 s" and not "60 s".
  const long whole = std::lround(seconds);
  if (whole < 60) return std::to_string(whole) + " s";
  return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

}  // namespace

std::string ProgressText(double showSeconds, double boundSeconds, double wallSeconds) {
  std::string text = Formatted("%.1f", showSeconds) + " s of " + Formatted("%g", boundSeconds) + " s";
  // Without progress or elapsed time there is no speed to divide by.
  if (wallSeconds <= 0 || showSeconds <= 0) return text;
  // For example 10 s of a 105 s show in 4 s is 2.5×, leaving 95 / 2.5 = 38 s.
  const double speed = showSeconds / wallSeconds;
  return text + ", " + Formatted("%.1f", speed) + "× real time, " +
         Duration(std::max(0.0, boundSeconds - showSeconds) / speed) + " left";
}

RunProgress::RunProgress(std::ostream* out, ShowTime bound, bool fromStart)
    : out_(out), bound_(bound), start_(Clock::now()), nextDraw_(start_ + (fromStart ? kRedrawPeriod : kQuietStart)) {}

RunProgress::~RunProgress() { Stop(); }

void RunProgress::Stop() {
  // Update sets drawn_ only with a stream present, so this test also covers a null one.
  if (drawn_) *out_ << "\r\033[K" << std::flush;
  drawn_ = false;
  out_ = nullptr;
}

void RunProgress::Update(ShowTime now, Clock::time_point wall) {
  if (!out_ || wall < nextDraw_) return;
  nextDraw_ = wall + kRedrawPeriod;
  const double elapsed = std::chrono::duration<double>(wall - start_).count();
  *out_ << "\r\033[Ksirvane: " << ProgressText(ToSeconds(now), ToSeconds(bound_), elapsed) << std::flush;
  drawn_ = true;
}

}  // namespace sirvane
