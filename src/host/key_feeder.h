// Puts scheduled keys, and standard input typed a line at a time, into the BIOS keyboard buffer at their times.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/key_schedule.h"
#include "host/typed_input.h"
#include "platform/show_time.h"

namespace sirvane {

class Machine;

class KeyFeeder {
 public:
  KeyFeeder() = default;
  explicit KeyFeeder(std::vector<ScheduledKey> keys) : keys_(std::move(keys)) {}

  // Adds keys (a key pressed in the window); the schedule stays in time order.
  void Add(const std::vector<ScheduledKey>& keys);

  // Types `input` too: each line is read when the run reaches the time of its first key,
  // waiting for it while `keepWaiting()` says so (an empty function: the line is asked for
  // again at the next call while it has not come).
  void TypeFrom(std::unique_ptr<TypedInput> input, std::function<bool()> keepWaiting);

  // The time of the next key still to come after the last call of Reached; kNever if none.
  ShowTime NextDeadline() const;

  // Whether every key has gone into the BIOS buffer and the input has ended.
  bool Exhausted() const { return next_ >= keys_.size() && (!input_ || input_->Ended()); }
  // Whether any key was scheduled at all.
  bool Scheduled() const { return !keys_.empty(); }
  // The time of the first key not yet in the BIOS buffer; kNever when there is none.
  ShowTime PendingTime() const { return next_ < keys_.size() ? keys_[next_].time : kNever; }

  // Pushes every key due by `now`. While the buffer is full the due keys wait, in order, so
  // that typed text is never lost to a program that reads keys slowly.
  void Reached(Machine& machine, ShowTime now);

 private:
  void ReadInputTo(ShowTime now);

  std::vector<ScheduledKey> keys_;  // those before next_ are pushed, and dropped from time to time
  std::unique_ptr<TypedInput> input_;
  std::function<bool()> keepWaiting_;
  size_t next_ = 0;
  ShowTime reachedAt_ = -1;
};

}  // namespace sirvane
