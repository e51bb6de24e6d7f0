#include "check/worker_pool.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace varnel {
namespace {

// Every task of a run runs once, whatever the threads, run after run, and
// the caller may work between start and wait.
TEST(WorkerPool, RunsEveryTaskOnce) {
  for (const unsigned threads : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(threads);
    WorkerPool pool(threads);
    EXPECT_EQ(pool.workers(), threads > 1 ? threads - 1 : 0);
    for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
      std::vector<int> runs(count, 0);
      pool.start(count, [&](std::size_t k) { ++runs[k]; });
      EXPECT_EQ(pool.wait(), RunStatus::ok);
      EXPECT_EQ(runs, std::vector<int>(count, 1));
    }
  }
}

// A task that throws ends only itself: the others run, and wait says what
// was thrown, memory first; the next run starts clean.
TEST(WorkerPool, AnExceptionComesBackAsAStatus) {
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    WorkerPool pool(threads);
    std::vector<int> runs(100, 0);
    pool.start(runs.size(), [&](std::size_t k) {
      ++runs[k];
      if (k == 10) throw std::runtime_error("no");
    });
    EXPECT_EQ(pool.wait(), RunStatus::failed);
    EXPECT_EQ(runs, std::vector<int>(100, 1));

    pool.start(100, [](std::size_t k) {
      if (k == 3) throw std::runtime_error("no");
      if (k == 60) throw std::bad_alloc();
    });
    EXPECT_EQ(pool.wait(), RunStatus::outOfMemory);

    pool.start(100, [](std::size_t) {});
    EXPECT_EQ(pool.wait(), RunStatus::ok);
  }
}

TEST(WorkerPool, JobsStayWithinTheMachine) {
  const unsigned cores = std::thread::hardware_concurrency();
  EXPECT_GE(defaultCheckJobs(), 1u);
  EXPECT_LE(defaultCheckJobs(), maxDefaultCheckJobs);
  EXPECT_EQ(usableCheckJobs(0), 1u);
  EXPECT_EQ(usableCheckJobs(1), 1u);
  EXPECT_LE(usableCheckJobs(1000), maxCheckJobs);
  if (cores > 0) {
    EXPECT_LE(usableCheckJobs(1000), cores);
  }
}

}  // namespace
}  // namespace varnel
