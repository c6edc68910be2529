#include "timers/timers.h"

#include <cmath>
#include <ostream>

#include "expression/evaluator.h"
#include "language/arguments.h"
#include "language/script_location.h"
#include "language/word_arithmetic.h"
#include "sound/music_player.h"
#include "sound/sound_state.h"
#include "timers/tap_log.h"
#include "timers/timer_context.h"
#include "timers/timer_state.h"

namespace sirvane {

namespace {

constexpr float kDelayTicksPerSecond = 18.0f;

}  // namespace

uint16_t DelayTicks(float seconds) {
  if (!std::isfinite(seconds)) return 1;
  const float product = seconds * kDelayTicksPerSecond;
  // A finite argument whose single product overflows is taken in double precision.
  const double ticks = std::isfinite(product) ? product : static_cast<double>(seconds) * kDelayTicksPerSecond;
  const uint16_t target = TruncatedWord(ticks);
  return target == 0 ? 1 : target;
}

uint32_t WaitTimerTarget(int16_t n, uint16_t tempo, uint16_t clockRate) {
  const auto product = static_cast<uint32_t>(static_cast<int32_t>(n) * static_cast<int32_t>(tempo));
  return product / clockRate;
}

// TickCount restarts at 0 and the wait ends when it reaches the target.
void DelayCommand(TimerContext& rt) {
  ReadReal(rt);
  rt.clocks.TickCount = 0;
  const uint16_t target = DelayTicks(rt.args.SingleResult);
  rt.script.LineHandled = 1;
  while (rt.clocks.TickCount != target) rt.machine.Idle();
}

void ClearTimerCommand(TimerContext& rt) {
  rt.clocks.ScriptTimer = 0.0f;
  rt.script.LineHandled = 1;
}

// Waits while the target is at or above ScriptTimer. A target the timer cannot reach (a
// negative argument, or no song playing) keeps waiting until the run is ended from outside.
void WaitTimerCommand(TimerContext& rt) {
  rt.script.LineHandled = 1;
  ReadInteger(rt);
  const uint16_t rate = MusicClockRate(rt.sound);
  if (rate == 0) {
    WarningAt(rt) << "waittimer: no song with a clock rate has been loaded; not waiting\n";
    return;
  }
  const auto target = static_cast<float>(WaitTimerTarget(rt.args.IntegerResult, rt.timers.Tempo, rate));
  rt.args.SingleResult = target;
  while (target >= rt.clocks.ScriptTimer) rt.machine.Idle();
}

void CheckTimerCommand(TimerContext& rt) {
  ArmTapLog(rt);
  rt.script.LineHandled = 1;
}

void StopCommand(TimerContext& rt) {
  rt.script.LastKey = kNoKey;
  rt.script.LineHandled = 1;
}

// A failed expression leaves IntegerResult, and so the tempo, at the last value read.
void SetTempoKey(TimerContext& rt) {
  EvaluateExpression(rt);
  rt.timers.Tempo = static_cast<uint16_t>(rt.args.IntegerResult);
  ArmTapLog(rt);
}

}  // namespace sirvane
