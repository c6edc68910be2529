// Standard input typed as keys, read one line at a time as the run reaches it.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_schedule.h"
#include "platform/show_time.h"

namespace sirvane {

class TypedInput {
 public:
  // The longest line read; past it the input is read no further.
  static constexpr size_t kLongestLine = 64 * 1024;

  // Reads `fd` (not owned); messages about the input go to `messages`.
  TypedInput(int fd, std::ostream& messages);

  // Whether the input has ended (its end, a read error, or a line past the longest).
  bool Ended() const { return ended_; }
  // When the next line's first key is due: one typing interval after the last key typed
  // (0 for the first); kNever once the input has ended.
  ShowTime NextLineTime() const { return ended_ ? kNever : nextTime_; }

  // The keys of the next whole line (LF included), typed from NextLineTime(). While no whole
  // line is there, waits as long as `keepWaiting()` says so, asking again about every 50 ms
  // (an empty function: no wait); nothing when it stops waiting (the line comes at a later
  // call) or at the end.
  std::optional<std::vector<ScheduledKey>> ReadLine(const std::function<bool()>& keepWaiting);

 private:
  bool Fill(bool wait);  // reads what is there into pending_; false when nothing came
  std::vector<ScheduledKey> Typed(std::string_view line);
  void End(const std::string& why);

  int fd_;
  std::ostream& messages_;
  std::string pending_;  // bytes read, not yet typed: at most one line and one block
  ShowTime nextTime_ = 0;
  bool atEnd_ = false;  // the end of the input was read
  bool ended_ = false;
  bool toldOfNul_ = false;
};

}  // namespace sirvane
