#ifndef VARNEL_TEXT_PARALLEL_FOR_H_
#define VARNEL_TEXT_PARALLEL_FOR_H_

// The one engine of parallel work, and the only place threads are made:
// the companion programs share their per-record work (reading, checking,
// writing) among the cores through one ThreadPool per run. The rules and
// the records know nothing of it; Varnel itself never uses it.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnel {

// What a run of chunks came to.
enum class RunStatus {
  ok,
  outOfMemory,  // a chunk's work threw std::bad_alloc
  failed,       // a chunk's work threw something else
  stopped,      // merge returned false
};

// One chunk of a run: the items [begin, end) of [0, count), the index-th
// chunk, worked on by worker (in [0, jobs()): no two chunks with the same
// worker at once, so that a worker may keep scratch state of its own).
struct Chunk {
  std::size_t index = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  unsigned worker = 0;
};

// A fixed set of threads that run one run of chunks at a time, the calling
// thread among them. The threads are made by the first run, so a pool that
// is never given work costs nothing; a thread the system cannot make
// leaves its share to the others. Nothing here throws but what merge
// throws. Use it from one thread only, and begin no run from inside a
// run's work or merge: a run waits for the pool's threads to be free.
class ThreadPool {
 public:
  // A pool of jobs threads in all, the calling one included; 0 counts as 1,
  // which runs every chunk on the calling thread.
  explicit ThreadPool(unsigned jobs);
  // Waits for the run in progress, then ends the threads.
  ~ThreadPool();

  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The threads it runs chunks on, the calling one included.
  unsigned jobs() const { return jobs_; }

  // Cuts [0, count) into chunks of size items (the last may be shorter;
  // size 0 counts as 1) and calls work(chunk) once for each, on the pool's
  // threads; then merge(chunk), when given, on the calling thread in chunk
  // order, each as soon as its work and that of the chunks before it is
  // done, while the others go on. With window above 0, chunk k is begun only
  // once chunk k - window has been merged, so index % window names a slot of
  // room that no two chunks hold at once. The work of different chunks must
  // not share anything it changes.
  //
  // Returns ok when every chunk was worked on and merged; stopped when
  // merge returned false (nothing is merged after it); outOfMemory or
  // failed when a work threw, which is caught on its thread: no chunk is
  // merged after it, and chunks not yet begun are left. Every work has
  // returned when this returns, also when merge throws.
  RunStatus forEachChunk(std::size_t count, std::size_t size,
                         const std::function<void(const Chunk&)>& work,
                         const std::function<bool(const Chunk&)>& merge = {},
                         std::size_t window = 0);

  // forEachChunk without a merge, begun on the pool's other threads and
  // returning at once, so that the calling thread can do work of its own
  // meanwhile; wait() joins in and ends it. work must stay valid until
  // wait() returns. Another run begun before wait() waits for this one.
  void start(std::size_t count, std::size_t size,
             std::function<void(const Chunk&)> work);
  // Works on what is left of the started run, waits for its end and says
  // what it came to (ok when none was started).
  RunStatus wait();

 private:
  void begin(std::size_t count, std::size_t size, std::size_t window,
             bool merging);
  void workerLoop(unsigned worker);
  // Claims the next chunk and works on it, with lock held on entry and
  // exit; false when no chunk may be begun now.
  bool workOne(std::unique_lock<std::mutex>& lock, unsigned worker);
  // Stops the run and waits until no worker is inside it.
  void end(std::unique_lock<std::mutex>& lock);

  unsigned jobs_ = 1;
  bool started_ = false;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;     // the workers wait for a run on it
  std::condition_variable changed_;  // a chunk done, merged, or the end

  // The run in progress, guarded by mutex_.
  std::uint64_t generation_ = 0;  // counts the runs begun
  std::size_t busy_ = 0;          // workers inside workOn
  bool stopping_ = false;         // the pool is being destroyed
  bool inRun_ = false;            // a started run not yet waited for
  const std::function<void(const Chunk&)>* work_ = nullptr;
  std::function<void(const Chunk&)> startedWork_;  // start()'s
  std::size_t count_ = 0;
  std::size_t size_ = 1;
  std::size_t chunks_ = 0;
  std::size_t next_ = 0;    // the next chunk to begin
  std::size_t merged_ = 0;  // the chunks merged
  std::size_t window_ = 0;
  bool merging_ = false;
  std::vector<char> done_;  // per chunk, when merging
  bool stop_ = false;       // a work threw or merge said stop
  RunStatus status_ = RunStatus::ok;
};

// The most threads a run takes by default, however many cores the machine
// has: past this the parts that run on one thread set the pace.
inline constexpr unsigned maxDefaultJobs = 8;
// The most threads a run takes when asked for more.
inline constexpr unsigned maxJobs = 64;

// The cores this process may run on: on Linux the CPUs of its affinity
// mask (what taskset, cgroups' cpusets and container limits leave it),
// elsewhere, or when the mask cannot be read, the machine's hardware
// threads. 0 when neither is known.
unsigned usableCores();

// The threads a run uses for requested ones: for 0, the cores the process
// may run on, at most maxDefaultJobs; otherwise requested, at most those
// cores (when known) and maxJobs. Always 1 or more: a run confined to two
// cores does not start eight threads that take turns on them.
unsigned usableJobs(unsigned requested);

}  // namespace varnel

#endif  // VARNEL_TEXT_PARALLEL_FOR_H_
