// Work handed to a thread of its own and done there in the order it was handed in, while the
// caller goes on. A job returns 0 or an FFmpeg error code (memory running out in it is
// AVERROR(ENOMEM)); after the first error the jobs left are dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sirvane {

class JobThread {
 public:
  using Job = std::function<int()>;

  explicit JobThread(size_t mostQueued) : mostQueued_(mostQueued) {}
  ~JobThread() { Abandon(); }
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // 0, or AVERROR(ENOMEM) when the system cannot start a thread.
  int Start();
  // Waits while the queue is full. Returns the first error a job has met, or 0.
  int Queue(Job job);
  // Does every queued job, then stops the thread; returns the first error, or 0.
  int Finish();
  // Stops the thread, dropping the jobs not yet started.
  void Abandon();

 private:
  void Work();
  void Stop(bool dropQueued);

  const size_t mostQueued_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queued_;
  bool stopping_ = false;
  int status_ = 0;
  std::thread thread_;
};

}  // namespace sirvane
