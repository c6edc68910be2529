/*
 * Runs queued jobs in order on one thread, holding producers back while the queue is full and
 * refusing jobs after one has failed.
 */
#include "capture/job_thread.h"

namespace sirvane {

void JobThread::Start() {
  thread_ = std::thread([this] { Work(); });
}

int JobThread::Queue(Job job) {
  std::unique_lock lock(mutex_);
  // A failure ends this wait too, so a producer blocked on a full queue gets the error.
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
    // Stopping alone does not end the thread: jobs still queued run first.
    if (queued_.empty()) return;
    const Job job = std::move(queued_.front());
    queued_.pop_front();
    changed_.notify_all();
    // Producers can queue more while the job runs.
    lock.unlock();
    const int status = job();
    lock.lock();
    if (status < 0) {
      status_ = status;
      queued_.clear();
      changed_.notify_all();
    }
  }
}

void JobThread::Stop(bool dropQueued) {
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
