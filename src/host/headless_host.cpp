#include "host/headless_host.h"

#include <algorithm>
#include <utility>

#include "host/interrupt_watch.h"
#include "host/run_bounds.h"

namespace sirvane {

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
  if (interrupt_) {
    if (auto end = interrupt_->TakeEnd()) {
      ended_ = true;
      throw std::move(*end);
    }
  }
  if (now >= bound_) {
    ended_ = true;
    throw BoundEnd(boundStatus_, bound_);
  }
}

}  // namespace sirvane
