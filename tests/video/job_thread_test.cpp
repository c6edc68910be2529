/*
 * Tests what a caller of JobThread can rely on: jobs run one at a time in the order queued, a
 * job's error stops the jobs behind it, and std::bad_alloc thrown inside a job counts as such an
 * error. The jobs are lambdas that record what ran, and the records are checked after Finish.
 */
#include "video/job_thread.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

#include <algorithm>
#include <atomic>
#include <future>
#include <new>
#include <vector>

namespace sirvane {
namespace {

TEST(JobThread, DoesTheJobsInTheOrderQueuedWhileTheQueueStaysBounded) {
  JobThread thread(2);
  thread.Start();
  std::vector<int> done;  // written by the thread alone until Finish
  std::atomic<int> running{0}, most{0};
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(thread.Queue([&, i] {
      // ++running gives 1 when no other job is inside; two overlapping jobs would raise most to 2.
      most = std::max(most.load(), ++running);
      done.push_back(i);
      --running;
      return 0;
    }),
              0);
  }
  EXPECT_EQ(thread.Finish(), 0);
  ASSERT_EQ(done.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(done[i], i);
  EXPECT_EQ(most, 1) << "one at a time";
}

TEST(JobThread, TheFirstErrorDropsTheJobsLeftAndIsReportedFromThenOn) {
  JobThread thread(4);
  thread.Start();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> after{0};
  thread.Queue([released] {
    released.wait();
    return -5;
  });
  // The held job and these three make four, the number given to the constructor. The release comes
  // only afterwards, so a Queue that waited here would hang the test.
  for (int i = 0; i < 3; ++i) thread.Queue([&] { return ++after, 0; });
  release.set_value();
  int status = 0;
  while (status == 0) status = thread.Queue([&] { return ++after, 0; });
  EXPECT_EQ(status, -5);
  EXPECT_EQ(thread.Finish(), -5);
  EXPECT_EQ(after, 0) << "nothing after the failed job";
}

// Memory running out in a job is its error, not the end of the process.
TEST(JobThread, AJobThatRunsOutOfMemoryFailsWithEnomem) {
  JobThread thread(4);
  ASSERT_EQ(thread.Start(), 0);
  std::atomic<int> after{0};
  thread.Queue([]() -> int { throw std::bad_alloc(); });
  thread.Queue([&] { return ++after, 0; });
  EXPECT_EQ(thread.Finish(), AVERROR(ENOMEM));
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace sirvane
