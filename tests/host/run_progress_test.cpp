/*
 * Checks the progress line made from the show time done, the show time at which the run ends and
 * the real time spent.
 */
#include "host/run_progress.h"

#include <gtest/gtest.h>

namespace sirvane {
namespace {

TEST(RunProgress, SaysTimeDoneTheBoundTheSpeedAndTimeLeft) {
  // In the first case 12.34 s in 2 s is a speed of 6.17, and the 92.66 s left take 15 s at that
  // speed.
  const struct {
    double show, bound, wall;
    const char* text;
  } cases[] = {
      {12.34, 105, 2, "12.3 s of 105 s, 6.2× real time, 15 s left"},
      {30, 3600, 3, "30.0 s of 3600 s, 10.0× real time, 5 min 57 s left"},
      {0, 60, 1, "0.0 s of 60 s"},  // no speed before any show time has passed
      {70, 60, 7, "70.0 s of 60 s, 10.0× real time, 0 s left"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressText(c.show, c.bound, c.wall), c.text);
}

}  // namespace
}  // namespace sirvane
