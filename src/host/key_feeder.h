// Puts scheduled keys into the BIOS keyboard buffer at their times.
#pragma once

#include <vector>

#include "host/key_schedule.h"
#include "platform/show_time.h"

namespace sirvane {

class Machine;

class KeyFeeder {
 public:
  KeyFeeder() = default;
  explicit KeyFeeder(std::vector<ScheduledKey> keys) : keys_(std::move(keys)) {}

  // Adds keys (for text typed on standard input); the schedule stays in time order.
  void Add(const std::vector<ScheduledKey>& keys);

  // The time of the next key still to come after the last call of Reached; kNever if none.
  ShowTime NextDeadline() const;

  // Whether every key has gone into the BIOS buffer.
  bool Exhausted() const { return next_ >= keys_.size(); }
  // Whether any key was scheduled at all.
  bool Scheduled() const { return !keys_.empty(); }
  // The time of the first key not yet in the BIOS buffer; kNever when there is none.
  ShowTime PendingTime() const { return Exhausted() ? kNever : keys_[next_].time; }

  // Pushes every key due by `now`. While the buffer is full the due keys wait, in order, so
  // that typed text is never lost to a program that reads keys slowly.
  void Reached(Machine& machine, ShowTime now);

 private:
  std::vector<ScheduledKey> keys_;
  size_t next_ = 0;
  ShowTime reachedAt_ = -1;
};

}  // namespace sirvane
