/*
 * Turns end signals into a value that the run picks up when it asks. The constructor blocks the
 * signals and starts a thread that waits for them on a signalfd; the first signal number goes into
 * one atomic, which TakeEnd reads on the run's side and makes into a RunEnded. The destructor
 * wakes that thread through an eventfd and then puts back the earlier signal actions.
 */
#include "host/interrupt_watch.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>

namespace sirvane {

namespace {

constexpr std::array kEndSignals = {SIGINT, SIGTERM, SIGHUP};

// The end signals this process takes; one it was started with ignored (as `nohup` ignores
// SIGHUP) stays ignored.
sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&set, signal);
  }
  return set;
}

void Ignore(int signal, struct sigaction& previous) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(signal, &ignore, &previous);
}

// Ends the process as the signal's default action does.
[[noreturn]] void DieOf(int signal) {
  // The signal is blocked here, so raise alone would leave it pending. The default action is in
  // place before the mask opens, so it is what the signal meets.
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Reached only if the signal did not end the process; SIGINT (2) then still gives 130.
  _exit(128 + signal);
}

}  // namespace

InterruptWatch::InterruptWatch() {
  const sigset_t set = EndSignalSet();
  // Must come before the thread starts, which inherits this mask; a signalfd delivers only signals
  // that are blocked, and an unblocked one would take its normal action.
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
  Ignore(SIGPIPE, previousPipe_);
  Ignore(SIGXFSZ, previousFileSize_);
  signalFd_ = signalfd(-1, &set, SFD_CLOEXEC);
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  if (signalFd_ >= 0 && stopFd_ >= 0) {
    watcher_ = std::thread([this] { Watch(); });
  } else {
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);  // no watcher: the signals keep their default
  }
}

InterruptWatch::~InterruptWatch() {
  if (watcher_.joinable()) {
    const uint64_t one = 1;
    // The write makes stopFd_ readable, which brings Watch out of its endless poll so that join
    // can return.
    if (write(stopFd_, &one, sizeof one) == sizeof one)
      watcher_.join();
    else
      watcher_.detach();
  }
  if (signalFd_ >= 0) close(signalFd_);
  if (stopFd_ >= 0) close(stopFd_);
  sigaction(SIGPIPE, &previousPipe_, nullptr);
  sigaction(SIGXFSZ, &previousFileSize_, nullptr);
  if (received_.load() != 0) return;  // the process is ending; a late signal must not undo the status
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void InterruptWatch::Watch() {
  for (;;) {
    std::array<pollfd, 2> fds{{{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    // Stop is looked at before the signal, so a signal arriving at the same moment stays pending
    // until the mask is restored.
    if (fds[1].revents != 0) return;
    signalfd_siginfo info{};
    if (read(signalFd_, &info, sizeof info) != sizeof info) continue;
    const int signal = static_cast<int>(info.ssi_signo);
    int none = 0;
    // Succeeds only while received_ is 0, so the first signal is kept and a repeat of it counts as
    // the second.
    if (!received_.compare_exchange_strong(none, signal)) DieOf(signal);  // the second one
  }
}

// Relaxed order is enough, since the number is all that passes between the threads; taken_ is a
// plain bool, so calls belong on one thread.
std::optional<RunEnded> InterruptWatch::TakeEnd() {
  if (taken_) return std::nullopt;
  const int signal = received_.load(std::memory_order_relaxed);
  if (signal == 0) return std::nullopt;
  taken_ = true;
  return SignalEnd(signal);
}

void HoldEndSignals() {
  const sigset_t set = EndSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void ReleaseEndSignals() {
  const sigset_t set = EndSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

RunEnded SignalEnd(int signal) {
  switch (signal) {
    case SIGINT: return {128 + SIGINT, "sirvane: interrupted"};
    case SIGTERM: return {128 + SIGTERM, "sirvane: terminated (SIGTERM)"};
    case SIGHUP: return {128 + SIGHUP, "sirvane: hung up (SIGHUP)"};
    default: return {128 + signal, "sirvane: ended by signal " + std::to_string(signal)};
  }
}

}  // namespace sirvane
