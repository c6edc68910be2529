// The machine's clock, timer and interrupt delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/run_ended.h"
#include "support/recording_host.h"

namespace sirvane {
namespace {

using testing::RecordingHost;

// The timer's full count of 65536 input ticks, about 54.9 ms at 1193180 input ticks per second.
constexpr ShowTime kStandardPeriod = 65536 * kUnitsPerInputTick;

// The low byte goes first and the high byte completes the divisor: 1000 (0x03E8) is sent as 0xE8,
// then 0x03.
void SetDivisor(Machine& m, uint16_t divisor) {
  m.Out(port::kTimerControl, 0x36);
  m.Out(port::kTimerCounter0, divisor & 0xFF);
  m.Out(port::kTimerCounter0, divisor >> 8);
}

// Records the show time of every tick the vector receives.
void RecordTicks(Machine& m, std::vector<ShowTime>& ticks, ShowTime handlerCost = 0) {
  // The vector is captured by reference and must stay alive while the machine can still tick. The
  // time is noted before the cost is spent, so it is the handler's start.
  m.SetTickVector([&m, &ticks, handlerCost] {
    ticks.push_back(m.Now());
    if (handlerCost > 0) m.Spend(handlerCost);
  });
}

TEST(MachineClock, StandardRateTicksFallOnMultiplesOfTheFullDivisor) {
  Machine m;
  std::vector<ShowTime> ticks;
  RecordTicks(m, ticks);
  m.Pause(1'000'000);  // one second at the default loop rate
  // One second holds 18.2 standard periods; the 19th tick would come at about 1.044 s.
  ASSERT_EQ(ticks.size(), 18u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], static_cast<ShowTime>(i + 1) * kStandardPeriod);
  // The pause runs on past the last tick to its full length, and a handler that spends nothing
  // adds nothing.
  EXPECT_EQ(m.Now(), kUnitsPerSecond);
}

TEST(MachineClock, LongPauseEndsAfterItsPassesPlusItsHandlersTime) {
  Machine m;
  std::vector<ShowTime> ticks;
  const ShowTime handlerCost = 100 * kUnitsPerMicrosecond;
  RecordTicks(m, ticks, handlerCost);
  m.Pause(1'000'000);
  ASSERT_EQ(ticks.size(), 18u);
  // Each tick comes at its own time, whatever the handlers before it spent.
  EXPECT_EQ(ticks[1], 2 * kStandardPeriod);
  // The handlers add 18 x 100 us = 1.8 ms, too little to bring the 19th tick into the pause.
  EXPECT_EQ(m.Now(), kUnitsPerSecond + 18 * handlerCost);
}

TEST(MachineClock, NewDivisorTakesEffectAtOnce) {
  Machine m;
  std::vector<ShowTime> ticks;
  RecordTicks(m, ticks);
  m.Pause(30'000);                         // 30 ms: before the first standard tick
  // Integer division gives 8522, a period of about 7.14 ms, so the 20 ms pause below holds two
  // ticks.
  const uint16_t divisor = 1193180 / 140;  // a song's clock rate
  m.Out(port::kTimerControl, 0x36);
  m.Out(port::kTimerCounter0, divisor & 0xFF);
  // Read between the two bytes, because the new period counts from the start of the high-byte
  // write, before that access is charged. The 30 ms already counted towards the old tick are
  // dropped.
  const ShowTime written = m.Now();
  m.Out(port::kTimerCounter0, divisor >> 8);
  m.Pause(20'000);
  ASSERT_GE(ticks.size(), 2u);
  const ShowTime period = divisor * kUnitsPerInputTick;
  EXPECT_EQ(ticks[0], written + period);
  EXPECT_EQ(ticks[1], written + 2 * period);
}

TEST(MachineClock, DivisorZeroStandsForTheFullCount) {
  Machine m;
  std::vector<ShowTime> ticks;
  RecordTicks(m, ticks);
  // Another divisor is set first; otherwise the default rate would satisfy the test even if
  // writing 0 did nothing.
  SetDivisor(m, 1000);
  SetDivisor(m, 0);
  // SetDivisor has already paid for its last access, so taking that cost off gives the moment the
  // high byte was written.
  const ShowTime written = m.Now() - kPortAccessCost;
  m.Pause(200'000);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[0], written + kStandardPeriod);
  EXPECT_EQ(ticks[1] - ticks[0], kStandardPeriod);
}

TEST(MachineClock, PausesCarryTheirRemainderSoManyAddUpExactly) {
  struct Case {
    uint32_t loopRate;
    uint32_t counts;
    int repeats;
  };
  // At loop rate 3, three pauses of one count must make exactly one second. The other cases repeat
  // about a million times, so even a tiny rounding loss per pause would add up and show.
  for (const Case& c : {Case{3, 1, 3}, Case{1'000'000, 31, 1'000'000}, Case{7'000'001, 7, 1'000'001}}) {
    MachineOptions options;
    options.loopRate = c.loopRate;
    Machine m(options);
    for (int i = 0; i < c.repeats; ++i) m.Pause(c.counts);
    // The cast makes the whole product 128 bits wide, and dividing once at the end rounds only
    // once.
    const unsigned __int128 exact = static_cast<unsigned __int128>(c.counts) * c.repeats * kUnitsPerSecond / c.loopRate;
    EXPECT_EQ(m.Now(), static_cast<ShowTime>(exact)) << "loop rate " << c.loopRate;
  }
}

TEST(MachineClock, PauseTooLongForTheClockRunsUntilTheHostEndsIt) {
  MachineOptions options;
  options.loopRate = 1;  // the longest pause: 2^32 - 1 seconds
  RecordingHost host;
  const ShowTime bound = 5 * kUnitsPerSecond;
  // The exception is the only way out of this pause within the test, and the clock must stay at
  // the moment it was thrown.
  host.At(bound, [](Machine&) { throw RunEnded{}; });
  Machine m(options, &host);
  EXPECT_THROW(m.Pause(UINT32_MAX), RunEnded);
  EXPECT_EQ(m.Now(), bound);
}

TEST(MachineInterrupts, TicksWhileOffAreLatchedOnceAndDeliveredAtEnable) {
  Machine m;
  std::vector<ShowTime> ticks;
  RecordTicks(m, ticks);
  {
    // The block matters: the latched tick is delivered when the guard is destroyed at its end.
    InterruptsOff off(m);
    m.Pause(1'000'000);  // 18 ticks fall due
    EXPECT_TRUE(ticks.empty());
  }
  ASSERT_EQ(ticks.size(), 1u);
  // The handler sees the time of delivery, not the time its tick fell due.
  EXPECT_EQ(ticks[0], kUnitsPerSecond);
  // The next real tick is still some 44 ms away, so a second call here could only come from a
  // queued old tick.
  m.Pause(1);
  EXPECT_EQ(ticks.size(), 1u);  // the other 17 are lost
}

TEST(MachineInterrupts, RunEndedInsideAHandlerRunAtEnableLeavesTheGuardsScope) {
  RecordingHost host;
  // The handler starts at one second and spends a full period, so this deadline falls halfway
  // through it.
  const ShowTime end = kUnitsPerSecond + kStandardPeriod / 2;
  host.At(end, [](Machine&) { throw RunEnded{}; });
  Machine m({}, &host);
  m.SetTickVector([&m] { m.Spend(kStandardPeriod); });  // the host ends the run inside it
  // The lambda puts the guard's destruction inside EXPECT_THROW. The exception leaves through that
  // destructor, and C++ would call std::terminate if it were noexcept, as destructors are by
  // default.
  const auto guardedPause = [&m] {
    InterruptsOff off(m);
    m.Pause(1'000'000);  // a tick is latched; the guard's end delivers it
  };
  EXPECT_THROW(guardedPause(), RunEnded);
  EXPECT_EQ(m.Now(), end);
  EXPECT_TRUE(m.InterruptsEnabled());
  m.Pause(1);  // the shutdown can still make platform calls
}

TEST(MachineInterrupts, HandlerIsNeverReenteredAndALatchedTickFollowsIt) {
  Machine m;
  int depth = 0;
  int deepest = 0;
  std::vector<ShowTime> starts;
  m.SetTickVector([&] {
    ++depth;
    deepest = std::max(deepest, depth);
    starts.push_back(m.Now());
    EXPECT_FALSE(m.InterruptsEnabled());
    // The first call runs from period 1 to period 4, and the ticks due at 2, 3 and 4 collapse into
    // one. Only the first call spends time; if all did, each would latch another tick and the
    // handler would run without end.
    if (starts.size() == 1) m.Spend(3 * kStandardPeriod);  // three ticks fall due inside
    --depth;
  });
  m.Spend(kStandardPeriod);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(starts[1], 4 * kStandardPeriod);  // the one latched tick, as soon as the handler ended
  EXPECT_TRUE(m.InterruptsEnabled());
}

TEST(MachineInterrupts, DefaultVectorOnlyEndsTheInterruptAndCanBeChained) {
  Machine m;
  // Declared outside the block because the handler holds it by reference and calls it after the
  // block has ended.
  Machine::TickVector previous;
  int calls = 0;
  {
    // Reading the old vector and installing the new one under the guard keeps a tick from arriving
    // between the two.
    InterruptsOff off(m);
    previous = m.GetTickVector();
    m.SetTickVector([&] {
      ++calls;
      previous();
    });
  }
  m.Pause(1'000'000);
  EXPECT_EQ(calls, 18);
}

TEST(MachineInterrupts, RunEndedThroughAHandlerLeavesTheMachineConsistent) {
  RecordingHost host;
  Machine m({}, &host);
  // This falls 5 us into a handler that spends 10 us, so the exception passes through a running
  // handler.
  host.At(kStandardPeriod + 5 * kUnitsPerMicrosecond, [](Machine&) { throw RunEnded{0, ""}; });
  m.SetTickVector([&] { m.Spend(10 * kUnitsPerMicrosecond); });
  EXPECT_THROW(m.Pause(1'000'000), RunEnded);
  EXPECT_TRUE(m.InterruptsEnabled());
  std::vector<ShowTime> ticks;
  RecordTicks(m, ticks);
  // The clock stands just after period 1, so spending one more period crosses exactly one tick, at
  // period 2.
  m.Spend(kStandardPeriod);
  EXPECT_EQ(ticks.size(), 1u);  // the handler runs again: no stale in-handler state
}

TEST(MachineHost, DeadlinesInsideALongPauseAreReachedAtTheirTime) {
  RecordingHost host;
  Machine m({}, &host);
  const ShowTime keyAt = 123 * kUnitsPerMicrosecond;
  // -1 matches no deadline, so the test fails if the callback does not run.
  ShowTime pushedAt = -1;
  host.At(keyAt, [&](Machine& machine) {
    pushedAt = machine.Now();
    machine.Keyboard().Push(0x1C0D);
  });
  m.Pause(1000);
  EXPECT_EQ(pushedAt, keyAt);
  EXPECT_TRUE(m.KeyWaiting());
}

TEST(MachineHost, IdleWakesAtTheNextTickOrDeadlineWhicheverIsFirst) {
  RecordingHost host;
  Machine m({}, &host);
  // Halfway between the first and second ticks: the first Idle stops at the tick, the second at
  // the key.
  const ShowTime keyAt = kStandardPeriod + kStandardPeriod / 2;
  host.At(keyAt, [](Machine& machine) { machine.Keyboard().Push(0x3920); });
  m.Idle();
  EXPECT_EQ(m.Now(), kStandardPeriod);
  m.Idle();
  EXPECT_EQ(m.Now(), keyAt);
  EXPECT_EQ(host.idleTargets, (std::vector<ShowTime>{kStandardPeriod, keyAt}));
}

TEST(MachineHost, ReadKeyWaitsForTheKeyToArrive) {
  RecordingHost host;
  Machine m({}, &host);
  // Dozens of timer ticks pass before this, and ReadKey must wait through them and return only for
  // the key.
  const ShowTime keyAt = 3 * kUnitsPerSecond;
  host.At(keyAt, [](Machine& machine) { machine.Keyboard().Push(0x011B); });
  EXPECT_EQ(m.ReadKey(), 0x011B);
  EXPECT_EQ(m.Now(), keyAt);
}

}  // namespace
}  // namespace sirvane
