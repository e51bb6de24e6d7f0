#include "text/parallel_for.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnel {
namespace {

// Every item is worked on once, in chunks of the size asked for (the last
// shorter), whatever the threads, run after run, and the caller may work
// between start and wait.
TEST(ThreadPool, WorksOnEveryItemOnceInChunks) {
  for (const unsigned jobs : {0u, 1u, 2u, 5u}) {
    ThreadPool pool(jobs);
    EXPECT_EQ(pool.jobs(), jobs == 0 ? 1u : jobs);
    for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
      for (const std::size_t size : {0u, 1u, 3u, 64u}) {
        SCOPED_TRACE(std::to_string(jobs) + " jobs, " +
                     std::to_string(count) + " items, chunks of " +
                     std::to_string(size));
        std::vector<int> runs(count, 0);
        std::atomic<bool> wrong{false};
        const auto work = [&](const Chunk& chunk) {
          const std::size_t step = size == 0 ? 1 : size;
          if (chunk.begin != chunk.index * step || chunk.end <= chunk.begin ||
              chunk.end - chunk.begin > step || chunk.worker >= pool.jobs()) {
            wrong = true;
          }
          for (std::size_t i = chunk.begin; i < chunk.end; ++i) ++runs[i];
        };
        EXPECT_EQ(pool.forEachChunk(count, size, work), RunStatus::ok);
        EXPECT_EQ(runs, std::vector<int>(count, 1));
        pool.start(count, size, work);
        int meanwhile = 0;
        ++meanwhile;
        EXPECT_EQ(pool.wait(), RunStatus::ok);
        EXPECT_EQ(runs, std::vector<int>(count, 2));
        EXPECT_FALSE(wrong.load());
      }
    }
    EXPECT_EQ(pool.wait(), RunStatus::ok);  // nothing started
  }
}

// Chunks are merged on the calling thread in order, each once its work is
// done; within the window a chunk's slot (index % window) is not worked on
// again before it was merged, and no worker works on two chunks at once.
TEST(ThreadPool, MergesInOrderWithinTheWindow) {
  for (const unsigned jobs : {1u, 2u, 5u}) {
    for (const std::size_t window : {0u, 1u, 3u, 10u}) {
      SCOPED_TRACE(std::to_string(jobs) + " jobs, window " +
                   std::to_string(window));
      ThreadPool pool(jobs);
      constexpr std::size_t chunks = 300;
      const std::size_t slots = window == 0 ? chunks : window;
      std::vector<std::size_t> inSlot(slots, chunks);  // the chunk made in it
      std::vector<std::atomic<int>> busy(pool.jobs());
      std::vector<int> made(chunks, 0);
      std::vector<std::size_t> merged;
      std::atomic<bool> clash{false};
      const auto work = [&](const Chunk& chunk) {
        if (busy[chunk.worker]++ != 0) clash = true;
        std::size_t& slot = inSlot[chunk.index % slots];
        if (slot != chunks) clash = true;
        slot = chunk.index;
        ++made[chunk.index];
        --busy[chunk.worker];
      };
      const auto merge = [&](const Chunk& chunk) {
        std::size_t& slot = inSlot[chunk.index % slots];
        if (slot != chunk.index) clash = true;
        slot = chunks;
        merged.push_back(chunk.index);
        return true;
      };
      EXPECT_EQ(pool.forEachChunk(chunks, 1, work, merge, window),
                RunStatus::ok);
      EXPECT_FALSE(clash.load());
      EXPECT_EQ(made, std::vector<int>(chunks, 1));
      ASSERT_EQ(merged.size(), chunks);
      for (std::size_t i = 0; i < chunks; ++i) EXPECT_EQ(merged[i], i);
    }
  }
}

// A merge that says stop, a work that throws and a merge that throws each
// end the run: nothing is merged after them, every work has returned, and
// the next run starts clean.
TEST(ThreadPool, AStopOrAThrowEndsTheRun) {
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(jobs);
    ThreadPool pool(jobs);
    std::vector<std::size_t> merged;
    const auto keep = [&](const Chunk& chunk) {
      merged.push_back(chunk.index);
      return true;
    };
    EXPECT_EQ(pool.forEachChunk(
                  200, 1, [](const Chunk&) {},
                  [&](const Chunk& chunk) {
                    merged.push_back(chunk.index);
                    return chunk.index < 50;
                  },
                  8),
              RunStatus::stopped);
    EXPECT_EQ(merged.size(), 51u);

    merged.clear();
    EXPECT_EQ(pool.forEachChunk(
                  200, 1,
                  [](const Chunk& chunk) {
                    if (chunk.index == 120) throw std::runtime_error("no");
                  },
                  keep, 8),
              RunStatus::failed);
    EXPECT_LE(merged.size(), 120u);

    std::atomic<int> working{0};
    EXPECT_THROW(pool.forEachChunk(
                     100, 1,
                     [&](const Chunk&) {
                       ++working;
                       --working;
                     },
                     [](const Chunk& chunk) -> bool {
                       if (chunk.index == 10) throw std::bad_alloc();
                       return true;
                     }),
                 std::bad_alloc);
    EXPECT_EQ(working.load(), 0);

    pool.start(100, 1, [](const Chunk& chunk) {
      if (chunk.index == 3) throw std::bad_alloc();
    });
    EXPECT_EQ(pool.wait(), RunStatus::outOfMemory);

    std::vector<int> runs(100, 0);
    EXPECT_EQ(pool.forEachChunk(
                  100, 1, [&](const Chunk& chunk) { ++runs[chunk.index]; },
                  keep),
              RunStatus::ok);
    EXPECT_EQ(runs, std::vector<int>(100, 1));
  }
}

TEST(ThreadPool, JobsStayWithinTheMachine) {
  const unsigned cores = usableCores();
  EXPECT_GE(usableJobs(0), 1u);
  EXPECT_LE(usableJobs(0), maxDefaultJobs);
  EXPECT_EQ(usableJobs(1), 1u);
  EXPECT_LE(usableJobs(1000), maxJobs);
  if (cores > 0) {
    EXPECT_LE(usableJobs(1000), cores);
    EXPECT_LE(usableJobs(0), cores);
  }
}

// A process confined to one core (taskset, a container's cpuset) gets one
// thread, by default and when it asks for more, not one per core of the
// machine.
TEST(ThreadPool, JobsFollowTheCoresTheProcessMayUse) {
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
  const unsigned byDefault = usableJobs(0);
  const unsigned requested = usableJobs(8);
  ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
  EXPECT_EQ(cores, 1u);
  EXPECT_EQ(byDefault, 1u);
  EXPECT_EQ(requested, 1u);
  EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
#else
  GTEST_SKIP() << "the affinity mask is read on Linux only";
#endif
}

}  // namespace
}  // namespace varnel
