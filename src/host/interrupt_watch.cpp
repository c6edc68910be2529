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

}  // namespace

InterruptWatch::InterruptWatch() {
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
}

InterruptWatch::~InterruptWatch() {
  if (!taken_) {
    const sigset_t set = InterruptSet();
    const timespec zero{};
    while (sigtimedwait(&set, nullptr, &zero) == SIGINT) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool InterruptWatch::Taken() {
  if (taken_) return false;
  const sigset_t set = InterruptSet();
  const timespec zero{};
  if (sigtimedwait(&set, nullptr, &zero) != SIGINT) return false;
  taken_ = true;
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // the next Ctrl+C stops the process
  return true;
}

}  // namespace sirvane
