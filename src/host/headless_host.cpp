#include "host/headless_host.h"

#include <algorithm>

#include "host/interrupt_watch.h"
#include "host/run_bounds.h"

namespace sirvane {

namespace {

// Ctrl+C is looked for on every so many platform calls: a system call each time would cost.
constexpr unsigned kCallsPerInterruptPoll = 4096;

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : CapturingHost(std::move(options.captures)),
      bound_(options.until.value_or(kDefaultHeadlessBound)),
      boundStatus_(options.until ? 0 : kStatusTimeBound),
      interrupt_(options.interrupt),
      keys_(std::move(options.keys)) {}

ShowTime HeadlessHost::NextDeadline() const {
  return std::min({keys_.NextDeadline(), captures_.NextDeadline(), ended_ ? kNever : bound_});
}

void HeadlessHost::Reached(Machine& machine, ShowTime now) {
  keys_.Reached(machine, now);
  captures_.Reached(machine, now);
  if (ended_) return;
  if (interrupt_ && ++callsSincePoll_ >= kCallsPerInterruptPoll) {
    callsSincePoll_ = 0;
    if (interrupt_->Taken()) {
      ended_ = true;
      throw InterruptedEnd();
    }
  }
  if (now >= bound_) {
    ended_ = true;
    throw BoundEnd(boundStatus_, bound_);
  }
}

void HeadlessHost::WaitingForKey(Machine& machine, const std::string& where) {
  (void)machine;
  if (ended_ || !keys_.Exhausted()) return;
  ended_ = true;
  throw NoKeyLeftEnd(where);
}

}  // namespace sirvane
