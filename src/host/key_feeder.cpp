/*
 * Keeps one list of keys, with an index that parts the pushed ones from those still to go. Reached
 * first turns input lines that are due into keys, then pushes what is due, and NextDeadline gives
 * the time of the next work from where Reached left off.
 */
#include "host/key_feeder.h"

#include <algorithm>

#include "platform/machine.h"

namespace sirvane {

void KeyFeeder::Add(const std::vector<ScheduledKey>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  // Sorting starts at next_, so pushed keys stay in front of the index; keys of equal time keep
  // their order of arrival.
  std::stable_sort(keys_.begin() + static_cast<std::ptrdiff_t>(next_), keys_.end(),
                   [](const ScheduledKey& a, const ScheduledKey& b) { return a.time < b.time; });
}

namespace {

constexpr size_t kDroppedKeys = 4096;  // pushed keys are dropped once there are this many

}  // namespace

void KeyFeeder::TypeFrom(std::unique_ptr<TypedInput> input, std::function<bool()> keepWaiting) {
  input_ = std::move(input);
  keepWaiting_ = std::move(keepWaiting);
}

ShowTime KeyFeeder::NextDeadline() const {
  // Due keys held back by a full buffer are passed over, so the deadline never lies in the past.
  const auto later = std::upper_bound(keys_.begin() + static_cast<std::ptrdiff_t>(next_), keys_.end(), reachedAt_,
                                      [](ShowTime t, const ScheduledKey& key) { return t < key.time; });
  const ShowTime scheduled = later == keys_.end() ? kNever : later->time;
  // A line not come yet while the run does not wait for it is asked for at the next call.
  const ShowTime line = input_ ? input_->NextLineTime() : kNever;
  return line > reachedAt_ ? std::min(scheduled, line) : scheduled;
}

void KeyFeeder::ReadInputTo(ShowTime now) {
  while (input_ && input_->NextLineTime() <= now) {
    const auto line = input_->ReadLine(keepWaiting_);
    if (!line) return;
    Add(*line);
  }
}

void KeyFeeder::Reached(Machine& machine, ShowTime now) {
  reachedAt_ = now;
  ReadInputTo(now);
  while (next_ < keys_.size() && keys_[next_].time <= now && machine.Keyboard().Push(keys_[next_].keyWord)) ++next_;
  // Waits until half the list is pushed, so few keys move: 4096 of 10000 stay, 5000 go.
  if (next_ >= kDroppedKeys && next_ * 2 >= keys_.size()) {
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
  }
}

}  // namespace sirvane
