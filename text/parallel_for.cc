/*
 * Splits an index range into numbered chunks and runs them on worker threads plus the calling
 * thread. begin sets up a run under mutex_ and bumps generation_; workers and caller then claim
 * chunks through workOne, and end holds the caller until no worker is busy. forEachChunk does all
 * this in one call and can merge results in chunk order, while start returns at once and leaves
 * the caller's share to wait. inRun_ is read without the lock, so runs must be started and
 * finished by one thread at a time.
 */
#include "text/parallel_for.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sched.h>
#endif

namespace varnel {

ThreadPool::ThreadPool(unsigned jobs) : jobs_(std::max(jobs, 1u)) {}

// A started run nobody waited for is cut short here: chunks already claimed finish, unclaimed ones
// never run.
ThreadPool::~ThreadPool() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    end(lock);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadPool::begin(std::size_t count, std::size_t size,
                       std::size_t window, bool merging) {
  if (!started_) {
    // Set before the threads are made, so a failed creation is not retried by later runs.
    started_ = true;
    try {
      threads_.reserve(jobs_ - 1);
      for (unsigned worker = 0; worker + 1 < jobs_; ++worker) {
        threads_.emplace_back([this, worker] { workerLoop(worker); });
      }
    } catch (...) {
      // The threads made so far do their share; the caller does the rest.
    }
  }
  std::size_t chunks = 0;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // A worker late to the last run may still be looking at it.
    changed_.wait(lock, [this] { return busy_ == 0; });
    count_ = count;
    size_ = std::max<std::size_t>(size, 1);
    // Rounds up without forming count + size, which could overflow: 10 items in chunks of 4 give 2
    // + 1 = 3 chunks.
    chunks_ = count / size_ + (count % size_ != 0 ? 1 : 0);
    chunks = chunks_;
    next_ = 0;
    merged_ = 0;
    window_ = window;
    merging_ = merging;
    if (merging) done_.assign(chunks_, 0);
    stop_ = false;
    status_ = RunStatus::ok;
    ++generation_;
  }
  // No more workers are woken than there are chunks: each wake-up is a
  // system call and a switch, and a run of few chunks needs few threads.
  if (chunks >= threads_.size()) {
    wake_.notify_all();
  } else {
    for (std::size_t i = 0; i < chunks; ++i) wake_.notify_one();
  }
}

// Claims and runs one chunk; lock is held on entry and return but released around the work. False
// means nothing can be claimed now: the run is stopped, used up, or held back by the window.
bool ThreadPool::workOne(std::unique_lock<std::mutex>& lock,
                         unsigned worker) {
  if (stop_ || next_ >= chunks_) return false;
  // With window_ 4 and merged_ 2, chunks up to 5 may start; 0 means no limit.
  if (window_ != 0 && next_ >= merged_ + window_) return false;
  const std::size_t k = next_++;
  const Chunk chunk{k, k * size_, std::min(count_, (k + 1) * size_), worker};
  lock.unlock();
  RunStatus failure = RunStatus::ok;
  try {
    (*work_)(chunk);
  } catch (const std::bad_alloc&) {
    failure = RunStatus::outOfMemory;
  } catch (...) {
    failure = RunStatus::failed;
  }
  lock.lock();
  // Running out of memory replaces an earlier failure; any other failure is recorded only over ok.
  if (failure == RunStatus::outOfMemory) {
    status_ = failure;
  } else if (failure != RunStatus::ok && status_ == RunStatus::ok) {
    status_ = failure;
  }
  if (failure != RunStatus::ok) stop_ = true;
  if (merging_) done_[k] = 1;
  // Without merging nobody waits for a single chunk, so the wake-up is spared.
  if (merging_ || failure != RunStatus::ok) changed_.notify_all();
  return true;
}

void ThreadPool::workerLoop(unsigned worker) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    // Remembering the generation makes a worker join each run at most once. One that wakes after
    // the run ended finds stop_ set and claims nothing.
    seen = generation_;
    ++busy_;
    for (;;) {
      if (workOne(lock, worker)) continue;
      if (stop_ || next_ >= chunks_) break;
      // Held back by the window until the caller merges.
      changed_.wait(lock);
    }
    if (--busy_ == 0) changed_.notify_all();
  }
}

void ThreadPool::end(std::unique_lock<std::mutex>& lock) {
  stop_ = true;
  changed_.notify_all();
  // Workers call through work_, so its target must outlive this wait.
  changed_.wait(lock, [this] { return busy_ == 0; });
  inRun_ = false;
}

RunStatus ThreadPool::forEachChunk(
    std::size_t count, std::size_t size,
    const std::function<void(const Chunk&)>& work,
    const std::function<bool(const Chunk&)>& merge, std::size_t window) {
  if (inRun_) wait();
  if (count == 0) return RunStatus::ok;
  work_ = &work;
  begin(count, size, merge ? window : 0, static_cast<bool>(merge));
  const unsigned self = jobs_ - 1;
  std::unique_lock<std::mutex> lock(mutex_);
  if (!merge) {
    while (workOne(lock, self)) {
    }
    end(lock);
    return status_;
  }
  for (std::size_t m = 0; m < chunks_ && !stop_; ++m) {
    // Chunks are worked on here too while chunk m is not done: with few
    // threads the caller's share is needed.
    while (!stop_ && done_[m] == 0) {
      // Chunk m is always inside a non-zero window, as merged_ equals m here, so waiting cannot
      // block the run for good.
      if (!workOne(lock, self)) changed_.wait(lock);
    }
    if (stop_) break;
    const Chunk chunk{m, m * size_, std::min(count_, (m + 1) * size_), self};
    lock.unlock();
    bool more = false;
    try {
      more = merge(chunk);
    } catch (...) {
      // Workers must be out of the caller's work function before the exception leaves this frame.
      lock.lock();
      end(lock);
      throw;
    }
    lock.lock();
    merged_ = m + 1;
    changed_.notify_all();
    if (!more) {
      if (status_ == RunStatus::ok) status_ = RunStatus::stopped;
      break;
    }
  }
  end(lock);
  return status_;
}

void ThreadPool::start(std::size_t count, std::size_t size,
                       std::function<void(const Chunk&)> work) {
  if (inRun_) wait();
  // Kept in a member because the workers use it after start has returned.
  startedWork_ = std::move(work);
  work_ = &startedWork_;
  begin(count, size, 0, false);
  inRun_ = true;
}

RunStatus ThreadPool::wait() {
  if (!inRun_) return RunStatus::ok;
  std::unique_lock<std::mutex> lock(mutex_);
  while (workOne(lock, jobs_ - 1)) {
  }
  end(lock);
  startedWork_ = nullptr;
  return status_;
}

unsigned usableCores() {
#if defined(__linux__)
  // Counts the processors this thread may run on, which can be fewer than the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  return std::thread::hardware_concurrency();
}

unsigned usableJobs(unsigned requested) {
  const unsigned cores = usableCores();
  if (requested == 0) return std::clamp(cores, 1u, maxDefaultJobs);
  // A core count of 0 means unknown, so only maxJobs limits the request then.
  const unsigned most = cores == 0 ? maxJobs : std::min(cores, maxJobs);
  return std::clamp(requested, 1u, most);
}

}  // namespace varnel
