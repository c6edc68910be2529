/*
 * Runs jobs one at a time on a worker thread fed by a bounded queue. One mutex guards the queue,
 * the stop flag and the status, and one condition variable signals every change to them, so each
 * waiter tests its own condition again.
 */
#include "video/job_thread.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>
#include <new>
#include <system_error>

namespace sirvane {

namespace {

// Other exceptions are not caught and would end the program from the worker thread.
int Run(const JobThread::Job& job) {
  try {
    return job();
  } catch (const std::bad_alloc&) {
    return AVERROR(ENOMEM);
  }
}

}  // namespace

// A thread's stack is memory: when there is none for it, that is what is missing.
int JobThread::Start() {
  try {
    thread_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    return AVERROR(ENOMEM);
  }
  return 0;
}

int JobThread::Queue(Job job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queued_.size() < mostQueued_ || status_ < 0; });
  if (status_ < 0) return status_;
  queued_.push_back(std::move(job));
  changed_.notify_all();
  return 0;
}

void JobThread::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Stopping alone does not end the loop: jobs still queued run first, which is how Finish
    // drains them.
    if (queued_.empty()) return;
    const Job job = std::move(queued_.front());
    queued_.pop_front();
    changed_.notify_all();
    // The job runs unlocked, so the caller can queue more meanwhile.
    lock.unlock();
    const int status = Run(job);
    lock.lock();
    if (status < 0) {
      status_ = status;
      queued_.clear();
      changed_.notify_all();
    }
  }
}

void JobThread::Stop(bool dropQueued) {
  // True before Start and after an earlier stop, so the destructor can follow Finish.
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    if (dropQueued) queued_.clear();
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

int JobThread::Finish() {
  Stop(false);
  return status_;
}

void JobThread::Abandon() { Stop(true); }

}  // namespace sirvane
