/*
 * Holds the keys in time order, with next_ marking the first one not yet pushed.
 */
#include "host/key_feeder.h"

#include <algorithm>

#include "platform/machine.h"

namespace sirvane {

void KeyFeeder::Add(const std::vector<ScheduledKey>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  // Keys already pushed stay in front of next_, outside the sort.
  std::stable_sort(keys_.begin() + static_cast<std::ptrdiff_t>(next_), keys_.end(),
                   [](const ScheduledKey& a, const ScheduledKey& b) { return a.time < b.time; });
}

ShowTime KeyFeeder::NextDeadline() const {
  // Keys due but held back by a full buffer are passed over, since their past time would be a
  // deadline that never moves on; the next Reached tries them again.
  const auto later = std::upper_bound(keys_.begin() + static_cast<std::ptrdiff_t>(next_), keys_.end(), reachedAt_,
                                      [](ShowTime t, const ScheduledKey& key) { return t < key.time; });
  return later == keys_.end() ? kNever : later->time;
}

void KeyFeeder::Reached(Machine& machine, ShowTime now) {
  reachedAt_ = now;
  while (next_ < keys_.size() && keys_[next_].time <= now && machine.Keyboard().Push(keys_[next_].keyWord)) ++next_;
}

}  // namespace sirvane
