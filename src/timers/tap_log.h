// The tap log: the space bar records ScriptTimer between lines, and "Time.dat" receives the taps at shutdown.
#pragma once

#include <cstdint>

#include "timers/timer_context.h"

namespace sirvane {

// After every line: with the log armed and a space in LastKey, ScriptTimer (truncated) is
// recorded and LastKey cleared. Taps past the 500 entries of TapLog are counted, not stored.
void RecordTap(TimerContext& rt);

// The number written for a tap: the "waittimer" argument that waits until its moment,
// tap x clock rate / Tempo with a 32-bit product; the tap itself when the rate or Tempo is 0.
uint32_t TimeLogValue(uint16_t tap, uint16_t clockRate, uint16_t tempo);

// Arms the tap log (TapLogEnabled), telling the user once, before the first tap, where the taps
// will go when that is not the show's folder.
void ArmTapLog(TimerContext& rt);

// Writes "Time.dat" in the show's folder (or where the machine's TapLogPath says), one line "time %d    %lu " ending CR
// LF per tap, whole or not at all (the old file stays when the new one cannot be written). Warns on standard error when
// the taps cannot be converted or some were dropped. A file that cannot be written ends the run with exit status 4
// (RunEnded).
void WriteTimeLog(TimerContext& rt);

}  // namespace sirvane
