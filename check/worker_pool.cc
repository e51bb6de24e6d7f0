#include "check/worker_pool.h"

#include <algorithm>
#include <new>

#include "readers/usable_cores.h"

namespace varnel {

WorkerPool::WorkerPool(unsigned threads)
    : wanted_(threads > 1 ? threads - 1 : 0) {}

void WorkerPool::startThreads() {
  started_ = true;
  try {
    threads_.reserve(wanted_);
    for (std::size_t i = 0; i < wanted_; ++i) {
      threads_.emplace_back([this] { workerLoop(); });
    }
  } catch (...) {
    // The threads made so far do their share; the caller does the rest.
  }
}

WorkerPool::~WorkerPool() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    waitIdle(lock);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::waitIdle(std::unique_lock<std::mutex>& lock) {
  idle_.wait(lock, [this] { return busy_ == 0; });
}

void WorkerPool::start(std::size_t count,
                       std::function<void(std::size_t)> task) {
  if (!started_) startThreads();
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // A worker late to the last run may still be looking at it.
    waitIdle(lock);
    task_ = std::move(task);
    count_ = count;
    next_.store(0);
    ++generation_;
  }
  // No more workers are woken than there are tasks: each wake-up is a
  // system call and a switch, and a run of few tasks needs few threads.
  if (count >= threads_.size()) {
    wake_.notify_all();
  } else {
    for (std::size_t i = 0; i < count; ++i) wake_.notify_one();
  }
}

RunStatus WorkerPool::wait() {
  runTasks();
  std::unique_lock<std::mutex> lock(mutex_);
  waitIdle(lock);
  task_ = nullptr;
  count_ = 0;
  return static_cast<RunStatus>(failure_.exchange(0));
}

void WorkerPool::runTasks() {
  for (;;) {
    const std::size_t k = next_.fetch_add(1);
    if (k >= count_) return;
    try {
      task_(k);
    } catch (const std::bad_alloc&) {
      // This overwrites an earlier failed, while the handler below replaces only ok, so
      // outOfMemory wins in either order.
      failure_.store(static_cast<int>(RunStatus::outOfMemory));
    } catch (...) {
      int none = static_cast<int>(RunStatus::ok);
      failure_.compare_exchange_strong(none,
                                       static_cast<int>(RunStatus::failed));
    }
  }
}

void WorkerPool::workerLoop() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    // A worker that slept through several runs joins only the latest, and finds no index left if
    // that one is done.
    seen = generation_;
    ++busy_;
    lock.unlock();
    runTasks();
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

unsigned defaultCheckJobs() {
  const unsigned cores = usableCores();
  return std::clamp(cores, 1u, maxDefaultCheckJobs);
}

unsigned usableCheckJobs(unsigned requested) {
  const unsigned cores = usableCores();
  const unsigned most = cores == 0 ? maxCheckJobs : std::min(cores, maxCheckJobs);
  return std::clamp(requested, 1u, most);
}

}  // namespace varnel
