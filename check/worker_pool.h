#ifndef VARNEL_CHECK_WORKER_POOL_H_
#define VARNEL_CHECK_WORKER_POOL_H_

// Threads for the checker's per-record work: the inspection of each
// record's text and the checks of each stored fit depend on that record
// alone, so they share the machine's cores while Varnel's reader goes on
// (figures in bench/README.md).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnel {

// What a run of tasks came to.
enum class RunStatus {
  ok,
  outOfMemory,  // a task threw std::bad_alloc
  failed,       // a task threw something else
};

// A fixed set of worker threads that run one batch of tasks at a time.
// The threads are made by the first start(), so a pool that is never
// given work costs nothing. Nothing here throws. Use it from one thread
// only.
class WorkerPool {
 public:
  // A pool of threads - 1 workers: with the calling thread, which helps in
  // wait(), threads in all. 0 or 1 makes none, and every task runs on the
  // caller's thread in wait(); so does every task when the system cannot
  // make the threads.
  explicit WorkerPool(unsigned threads);
  // Waits for the run in progress, then ends the workers.
  ~WorkerPool();

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The workers beside the calling thread it is to have.
  std::size_t workers() const { return wanted_; }

  // Starts task(k) for every k in [0, count) on the workers (waking at most
  // count of them) and returns at once; the caller goes on with its own work. Tasks of one run must not
  // share anything they change. A run still in progress is waited for
  // first (its status kept for the next wait). task must stay valid until
  // wait() returns.
  void start(std::size_t count, std::function<void(std::size_t)> task);

  // Runs what is left of the run on the calling thread too, waits for its
  // end and says whether every task came through. An exception inside a
  // task is caught where it is thrown and comes back here as a status; the
  // other tasks of the run still run.
  RunStatus wait();

 private:
  void startThreads();
  void workerLoop();
  void runTasks();
  void waitIdle(std::unique_lock<std::mutex>& lock);

  std::size_t wanted_ = 0;
  bool started_ = false;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::uint64_t generation_ = 0;  // counts the runs started
  std::size_t busy_ = 0;          // workers inside runTasks
  bool stopping_ = false;
  std::function<void(std::size_t)> task_;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::atomic<int> failure_{0};  // a RunStatus
};

// More threads than this gain little on the checker's work, which ends in
// a part that runs on one thread (sorting and writing the findings).
inline constexpr unsigned maxDefaultCheckJobs = 8;

// The threads to use when none are asked for: the cores the process may run
// on (readers/usable_cores.h), at most maxDefaultCheckJobs; 1 when the
// machine does not say.
unsigned defaultCheckJobs();

// The threads to use when requested are asked for: at least 1, at most the
// cores the process may run on (when known) and never more than maxCheckJobs.
unsigned usableCheckJobs(unsigned requested);
inline constexpr unsigned maxCheckJobs = 64;

}  // namespace varnel

#endif  // VARNEL_CHECK_WORKER_POOL_H_
