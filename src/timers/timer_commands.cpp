// The rows of the timer commands and of the "tempo" key of "set".
#include "timers/timer_commands.h"

#include "language/command_numbers.h"
#include "language/row_body.h"
#include "timers/timers.h"

namespace sirvane {

namespace {

constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRowOn<TimerContext> kRows[] = {
    {{"stop", N(Command::Stop), Dispatch::InTable, {}}, StopCommand},
    {{"delay", N(Command::Delay), Dispatch::InTable, {arg::Real("seconds")}}, DelayCommand},
    {{"cleartimer", N(Command::Cleartimer), Dispatch::InTable, {}, LineMark::Handled, LineEffect::RestartsTimePoints},
     ClearTimerCommand},
    {{"waittimer", N(Command::Waittimer), Dispatch::InTable, {arg::Integer("time point").As(ArgumentRole::TimePoint)}},
     WaitTimerCommand},
    {{"checktimer", N(Command::Checktimer), Dispatch::InTable, {}}, CheckTimerCommand},
};

constexpr SetKeyRowOn<TimerContext> kSetKeys[] = {
    {{"tempo", static_cast<int16_t>(SetKey::Tempo), {arg::Expression("tempo").As(ArgumentRole::Tempo)}}, SetTempoKey},
};
// clang-format on

}  // namespace

std::span<const CommandRowOn<TimerContext>> TimerCommandRows() { return kRows; }
std::span<const SetKeyRowOn<TimerContext>> TimerSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
