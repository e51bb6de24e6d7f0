#include "writers/chunk_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace varnel {

namespace {

// What the workers and the taker share, guarded by mutex.
struct Pipeline {
  std::size_t chunks = 0;
  std::size_t slots = 1;
  std::mutex mutex;
  std::condition_variable madeOne;   // the taker waits on it
  std::condition_variable tookOne;   // the workers wait on it
  std::size_t nextChunk = 0;         // the next chunk a worker claims
  std::size_t taken = 0;             // the chunks taken so far
  std::vector<std::size_t> madeIn;   // per slot: 1 + the chunk made in it
  bool stop = false;                 // a make threw or take said stop
  bool failed = false;               // a make threw
};

// A worker's loop: claims the chunks in order, waits for each one's slot
// to be taken, makes the chunk into it.
void work(Pipeline& pipeline, unsigned worker,
          const std::function<void(unsigned, std::size_t, std::size_t)>& make) {
  for (;;) {
    std::size_t chunk = 0;
    {
      std::unique_lock<std::mutex> lock(pipeline.mutex);
      if (pipeline.stop || pipeline.nextChunk == pipeline.chunks) return;
      chunk = pipeline.nextChunk++;
      pipeline.tookOne.wait(lock, [&] {
        return pipeline.stop || chunk < pipeline.taken + pipeline.slots;
      });
      if (pipeline.stop) return;
    }
    const std::size_t slot = chunk % pipeline.slots;
    bool threw = false;
    try {
      make(worker, chunk, slot);
    } catch (...) {
      threw = true;
    }
    {
      std::lock_guard<std::mutex> lock(pipeline.mutex);
      if (threw) {
        pipeline.failed = true;
        pipeline.stop = true;
      } else {
        pipeline.madeIn[slot] = chunk + 1;
      }
    }
    pipeline.madeOne.notify_one();
    if (threw) {
      pipeline.tookOne.notify_all();
      return;
    }
  }
}

// Every chunk made and taken on the calling thread, one after the other.
int runInline(
    std::size_t chunks, std::size_t slots,
    const std::function<void(unsigned, std::size_t, std::size_t)>& make,
    const std::function<bool(std::size_t, std::size_t)>& take) {
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    try {
      make(0, chunk, chunk % slots);
    } catch (...) {
      return -1;
    }
    if (!take(chunk, chunk % slots)) return 1;
  }
  return 0;
}

}  // namespace

int runChunkPipeline(
    std::size_t chunks, unsigned jobs, std::size_t slots,
    const std::function<void(unsigned, std::size_t, std::size_t)>& make,
    const std::function<bool(std::size_t, std::size_t)>& take) {
  slots = std::max<std::size_t>(slots, 1);
  const std::size_t workers = std::min<std::size_t>(jobs, chunks);
  if (workers <= 1) return runInline(chunks, slots, make, take);

  Pipeline pipeline;
  pipeline.chunks = chunks;
  pipeline.slots = slots;
  std::vector<std::thread> threads;
  try {
    pipeline.madeIn.assign(pipeline.slots, 0);
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) {
      threads.emplace_back(work, std::ref(pipeline), static_cast<unsigned>(w),
                           std::cref(make));
    }
  } catch (...) {
    // No room or no thread: the threads started do every chunk, or the
    // calling thread does when none did.
  }
  if (threads.empty()) return runInline(chunks, slots, make, take);

  int status = 0;
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    const std::size_t slot = chunk % pipeline.slots;
    {
      std::unique_lock<std::mutex> lock(pipeline.mutex);
      pipeline.madeOne.wait(lock, [&] {
        return pipeline.stop || pipeline.madeIn[slot] == chunk + 1;
      });
      if (pipeline.failed) {
        status = -1;
        break;
      }
    }
    const bool more = take(chunk, slot);
    {
      std::lock_guard<std::mutex> lock(pipeline.mutex);
      pipeline.taken = chunk + 1;
      if (!more) pipeline.stop = true;
    }
    pipeline.tookOne.notify_all();
    if (!more) {
      status = 1;
      break;
    }
  }
  for (std::thread& thread : threads) thread.join();
  return status;
}

}  // namespace varnel
