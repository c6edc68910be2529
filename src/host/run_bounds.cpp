#include "host/run_bounds.h"

#include "host/show_seconds.h"

namespace sirvane {

RunEnded InterruptedEnd() { return {kStatusInterrupted, "sirvane: interrupted"}; }

RunEnded BoundEnd(int status, ShowTime bound) {
  if (status == 0) return {0, ""};
  return {status, "sirvane: stopped after " + FormatShowSeconds(bound) +
                      " s of show time, the bound of a headless run without --until"};
}

}  // namespace sirvane
