// Ctrl+C (SIGINT) as a request to end the run in order, polled by the hosts.
#pragma once

#include <csignal>

namespace sirvane {

// Holds SIGINT blocked for its lifetime so that it stays pending until polled: no handler
// and no global flag. Create it before any thread starts (threads inherit the mask). Once
// a Ctrl+C has been taken, a second one ends the process at once.
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // True once, when a Ctrl+C has come.
  bool Taken();

 private:
  sigset_t previousMask_;
  bool taken_ = false;
};

}  // namespace sirvane
