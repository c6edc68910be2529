#include "host/headless_host.h"

#include <algorithm>
#include <utility>

#include "host/interrupt_watch.h"
#include "host/run_bounds.h"

namespace sirvane {

namespace {

// The progress line is brought up to date on every so many platform calls, or when show time
// has moved on this far since: reading the wall clock each time would cost.
constexpr unsigned kCallsPerPoll = 4096;
constexpr ShowTime kShowTimePerPoll = kUnitsPerSecond / 10;

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : CapturingHost(std::move(options.captures)),
      bound_(options.until.value_or(kDefaultHeadlessBound)),
      boundStatus_(options.until ? 0 : kStatusTimeBound),
      interrupt_(options.interrupt),
      keys_(std::move(options.keys)),
      progress_(options.progress, bound_, captures_.RecordsSound()) {}

// Show time waits for the next line: the same input gives the same run however it arrives.
void HeadlessHost::TypeInput(std::unique_ptr<TypedInput> input) {
  keys_.TypeFrom(std::move(input), [this] { return !interrupt_ || !interrupt_->Signalled(); });
}

ShowTime HeadlessHost::NextDeadline() const {
  return std::min({keys_.NextDeadline(), captures_.NextDeadline(), ended_ ? kNever : bound_});
}

void HeadlessHost::Reached(Machine& machine, ShowTime now) {
  keys_.Reached(machine, now);
  captures_.Reached(machine, now);
  if (ended_) return;
  if (interrupt_) {  // a signal is answered at the first platform call after it
    if (auto end = interrupt_->TakeEnd()) End(std::move(*end));
  }
  if (++callsSincePoll_ >= kCallsPerPoll || now - lastPoll_ >= kShowTimePerPoll) ShowProgress(now);
  if (now >= bound_) End(BoundEnd(boundStatus_, bound_));
}

void HeadlessHost::ShowProgress(ShowTime now) {
  callsSincePoll_ = 0;
  lastPoll_ = now;
  progress_.Update(now, RunProgress::Clock::now());
}

void HeadlessHost::End(RunEnded end) {
  ended_ = true;
  progress_.Stop();
  throw end;
}

void HeadlessHost::WaitingForKey(Machine& machine, const std::string& where) {
  (void)machine;
  if (ended_ || !keys_.Exhausted()) return;
  ended_ = true;
  throw NoKeyLeftEnd(where);
}

}  // namespace sirvane
