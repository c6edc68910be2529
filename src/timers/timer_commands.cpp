// The rows of the timer commands and of the "tempo" key of "set".
#include "timers/timer_commands.h"

#include "language/command_bodies.h"
#include "language/command_numbers.h"
#include "language/runtime.h"
#include "timers/timers.h"

namespace sirvane {

namespace {

// It is constexpr because the constexpr table below needs its numbers at compile time.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// clang-format off
constexpr CommandRow kRows[] = {
    {"stop", N(Command::Stop), Dispatch::InTable, NarrowBody<StopCommand>, {}},
    {"delay", N(Command::Delay), Dispatch::InTable, NarrowBody<DelayCommand>, {arg::Real("seconds")}},
    {"cleartimer", N(Command::Cleartimer), Dispatch::InTable, NarrowBody<ClearTimerCommand>, {}},
    {"waittimer", N(Command::Waittimer), Dispatch::InTable, NarrowBody<WaitTimerCommand>, {arg::Integer("time point")}},
    {"checktimer", N(Command::Checktimer), Dispatch::InTable, NarrowBody<CheckTimerCommand>, {}},
};

// The number is cast in place because N accepts a Command, not a SetKey.
constexpr SetKeyRow kSetKeys[] = {
    {"tempo", static_cast<int16_t>(SetKey::Tempo), NarrowBody<SetTempoKey>, {arg::Expression("tempo")}},
};
// clang-format on

}  // namespace

// The span views the static table without copying it, so it stays valid after the call, and its
// length follows the number of rows.
std::span<const CommandRow> TimerCommandRows() { return kRows; }
// With a single row this is a span of length 1; a further key added to kSetKeys is included
// without a change here.
std::span<const SetKeyRow> TimerSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
