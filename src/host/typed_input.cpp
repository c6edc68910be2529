/*
 * Turns bytes from a file descriptor into scheduled keys, one line at a time. ReadLine takes a
 * line from the pending bytes and calls Fill when none is whole; Typed then gives the line's keys
 * their times, continuing from the line before. Once End has run, nothing more is read or typed.
 */
#include "host/typed_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace sirvane {

namespace {

constexpr size_t kBlockBytes = 4096;
constexpr int kWaitSliceMs = 50;

}  // namespace

TypedInput::TypedInput(int fd, std::ostream& messages) : fd_(fd), messages_(messages) {}

void TypedInput::End(const std::string& why) {
  ended_ = true;
  pending_.clear();
  pending_.shrink_to_fit();
  if (!why.empty()) messages_ << "sirvane: --keys -: " << why << "\n" << std::flush;
}

bool TypedInput::Fill(bool wait) {
  pollfd ready{fd_, POLLIN, 0};
  // Waiting in short slices lets ReadLine consult keepWaiting between them.
  const int polled = poll(&ready, 1, wait ? kWaitSliceMs : 0);
  if (polled <= 0) return false;  // nothing yet (or a signal, which the run answers)
  char block[kBlockBytes];
  const ssize_t size = read(fd_, block, sizeof block);
  if (size < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (size < 0) {
    End(std::string("standard input cannot be read (") + std::strerror(errno) + "); no more keys are typed");
    return false;
  }
  // A read of zero bytes is the end; returning true sends ReadLine round again to type what is
  // left.
  if (size == 0) atEnd_ = true;
  pending_.append(block, static_cast<size_t>(size));
  return true;
}

std::vector<ScheduledKey> TypedInput::Typed(std::string_view line) {
  size_t skipped = 0;
  std::vector<ScheduledKey> keys = TypedTextKeys(line, nextTime_, skipped);
  if (skipped > 0 && !toldOfNul_) {
    toldOfNul_ = true;
    messages_ << "sirvane: --keys -: NUL bytes on standard input type nothing\n" << std::flush;
  }
  if (!keys.empty()) nextTime_ = keys.back().time + kTypingInterval;
  return keys;
}

std::optional<std::vector<ScheduledKey>> TypedInput::ReadLine(const std::function<bool()>& keepWaiting) {
  while (!ended_) {
    if (const size_t lf = pending_.find('\n'); lf != std::string::npos) {
      // The view points into pending_, so the keys must be made before the erase.
      std::vector<ScheduledKey> keys = Typed(std::string_view(pending_).substr(0, lf + 1));
      pending_.erase(0, lf + 1);
      return keys;
    }
    if (atEnd_) {  // a last line without its LF is typed all the same
      std::vector<ScheduledKey> keys = Typed(pending_);
      End("");
      return keys;
    }
    // No LF was found, so everything pending belongs to one unfinished line.
    if (pending_.size() > kLongestLine) {
      End("a line of standard input is longer than " + std::to_string(kLongestLine) +
          " bytes; the input is read no further");
      return std::nullopt;
    }
    const bool wait = static_cast<bool>(keepWaiting);
    // When bytes came, the loop looks for a line without asking keepWaiting. A part of a line
    // stays in pending_ for the next call.
    if (!Fill(wait) && (!wait || !keepWaiting())) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sirvane
