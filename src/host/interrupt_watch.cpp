#include "host/interrupt_watch.h"

#include <pthread.h>

#include <ctime>

namespace sirvane {

namespace {

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

// Takes one pending Ctrl+C, without waiting; false when none is pending.
bool TakePendingInterrupt() {
  const sigset_t set = InterruptSet();
  const timespec zero{};
  return sigtimedwait(&set, nullptr, &zero) == SIGINT;
}

}  // namespace

InterruptWatch::InterruptWatch() {
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
}

InterruptWatch::~InterruptWatch() {
  if (!taken_) {  // a Ctrl+C still pending would end the process once the mask is restored
    while (TakePendingInterrupt()) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool InterruptWatch::Taken() {
  if (taken_ || !TakePendingInterrupt()) return false;
  taken_ = true;
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // the next Ctrl+C stops the process
  return true;
}

}  // namespace sirvane
