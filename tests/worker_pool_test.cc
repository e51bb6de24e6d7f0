#include "check/worker_pool.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "readers/usable_cores.h"
#include "writers/parallel_chunks.h"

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
  const unsigned cores = usableCores();
  EXPECT_GE(defaultCheckJobs(), 1u);
  EXPECT_LE(defaultCheckJobs(), maxDefaultCheckJobs);
  EXPECT_EQ(usableCheckJobs(0), 1u);
  EXPECT_EQ(usableCheckJobs(1), 1u);
  EXPECT_LE(usableCheckJobs(1000), maxCheckJobs);
  if (cores > 0) {
    EXPECT_LE(usableCheckJobs(1000), cores);
  }
}

// A process confined to one core (taskset, a container's cpuset) gets one
// thread by default in both companion programs, not one per core of the
// machine.
TEST(WorkerPool, DefaultJobsFollowTheCoresTheProcessMayUse) {
#if defined(__linux__)
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &before)) ++first;
  ASSERT_LT(first, CPU_SETSIZE);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const unsigned cores = usableCores();
  const unsigned checkJobs = defaultCheckJobs();
  const unsigned requested = usableCheckJobs(8);
  const unsigned convertJobs = defaultJobs();
  ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
  EXPECT_EQ(cores, 1u);
  EXPECT_EQ(checkJobs, 1u);
  EXPECT_EQ(requested, 1u);
  EXPECT_EQ(convertJobs, 1u);
  EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
#else
  GTEST_SKIP() << "the affinity mask is read on Linux only";
#endif
}

}  // namespace
}  // namespace varnel
