/*
 * Builds the exit status and message for a run that its host stops.
 */
#include "host/run_bounds.h"

#include "capture/show_seconds.h"

namespace sirvane {

RunEnded NoKeyLeftEnd(const std::string& where) {
  return {kStatusTimeBound,
          "sirvane: the show waits for a key at " + where + " and none is left to press (use --keys)"};
}

RunEnded BoundEnd(int status, ShowTime bound) {
  if (status == 0) return {0, ""};
  std::string seconds = FormatShowSeconds(bound);
  // Trailing zeros go first, then a bare point: 90.500 becomes 90.5, and 90.000 becomes 90.
  seconds.erase(seconds.find_last_not_of('0') + 1);
  if (seconds.back() == '.') seconds.pop_back();
  return {status, "sirvane: stopped after " + seconds + " s of show time, the bound of a headless run without --until"};
}

}  // namespace sirvane
