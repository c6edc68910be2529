// The rows of the timer commands and of the "tempo" key of "set".
#include "timers/timer_commands.h"

#include "language/command_numbers.h"
#include "language/row_body.h"
#include "timers/timers.h"

namespace sirvane {

namespace {

// The cast checks no range: a number above 32767 would wrap to a negative one (32768 to -32768)
// and still compile.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRowOn<TimerContext> kRows[] = {
    {{"stop",
      "Throws away a key pressed and not yet acted on; it does not wait.",
      N(Command::Stop), Dispatch::InTable, {}}, StopCommand},
    {{"delay",
      "Waits that many seconds (decimals allowed), counted at 18 timer ticks a second, so delay 10 waits about 9.9 "
      "seconds.",
      N(Command::Delay), Dispatch::InTable, {arg::Real("seconds")}}, DelayCommand},
    {{"cleartimer",
      "Starts the song timer again at 0: the time points of the following waittimer lines count from here.",
      N(Command::Cleartimer), Dispatch::InTable, {}, LineMark::Handled, LineEffect::RestartsTimePoints},
     ClearTimerCommand},
    {{"waittimer",
      "Waits until the song has played up to the time point; a point lasts tempo ÷ (18.2 × the song's clock rate) "
      "seconds, 1/18.2 s when both are 96. Before any song is loaded it does not wait.",
      N(Command::Waittimer), Dispatch::InTable, {arg::Integer("time point").As(ArgumentRole::TimePoint)}},
     WaitTimerCommand},
    {{"checktimer",
      "Arms the tap log: each press of the space bar records the song timer, and Time.dat receives the taps when "
      "Sirvane ends.",
      N(Command::Checktimer), Dispatch::InTable, {}}, CheckTimerCommand},
};

// The number comes from SetKey, not from Command, so N is not used here. SetTempoKey stores the
// value as an unsigned 16-bit word, so -1 becomes 65535. It leaves ScriptTimer alone: the targets
// of later waittimer lines change, not the time already counted. At a clock rate of 96, waittimer
// 100 aims at 100 x 96 / 96 = 100 with the starting tempo, and at 200 once the tempo is 192.
constexpr SetKeyRowOn<TimerContext> kSetKeys[] = {
    {{"tempo",
      "Sets the tempo (96 at start) in which waittimer and Time.dat count their time points, and arms the tap log.",
      static_cast<int16_t>(SetKey::Tempo), {arg::Expression("tempo").As(ArgumentRole::Tempo)}}, SetTempoKey},
};
// clang-format on

}  // namespace

// The span points into the constant array, so it stays valid for the whole run and its length
// follows the rows.
std::span<const CommandRowOn<TimerContext>> TimerCommandRows() { return kRows; }
std::span<const SetKeyRowOn<TimerContext>> TimerSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
