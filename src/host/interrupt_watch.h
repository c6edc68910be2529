// The signals that ask a run to end: Ctrl+C (SIGINT), SIGTERM and SIGHUP, each taken as a
// request to end in order through the normal shutdown, with status 128 + the signal.
#pragma once

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/run_ended.h"

namespace sirvane {

// Blocks the three signals (those not ignored from the start) for the lifetime of the object
// and waits for them on a thread of its own, so a signal is noticed at once whatever the run is
// doing; the hosts ask TakeEnd() at every platform call (a load of one atomic). Once a signal has come, a second one
// ends the process at once. Create it before any other thread starts (threads inherit the mask). SIGPIPE and SIGXFSZ
// are ignored for the same lifetime, so a closed pipe or a file size limit is a write failure reported by the output it
// hits, not the end of the process.
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // The end a signal asks for, once, when one has come and has not been taken yet.
  std::optional<RunEnded> TakeEnd();
  // Whether a signal has come (taken or not): a host waiting for input stops waiting.
  bool Signalled() const { return received_.load(std::memory_order_relaxed) != 0; }

 private:
  void Watch();

  sigset_t previousMask_;
  struct sigaction previousPipe_ {};
  struct sigaction previousFileSize_ {};
  int signalFd_ = -1;
  int stopFd_ = -1;
  std::atomic<int> received_{0};  // the first signal that came; 0: none
  bool taken_ = false;
  std::thread watcher_;
};

// From the process's first instruction the three signals are held (blocked, so one that comes
// while the program starts waits for the watch); a path that runs no show lets them through
// again, to their default actions.
void HoldEndSignals();
void ReleaseEndSignals();

// The end of a run asked for by `signal`: 128 + signal, with a message naming it.
RunEnded SignalEnd(int signal);

}  // namespace sirvane
