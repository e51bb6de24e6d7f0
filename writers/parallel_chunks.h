#ifndef VARNEL_WRITERS_PARALLEL_CHUNKS_H_
#define VARNEL_WRITERS_PARALLEL_CHUNKS_H_

#include <cstddef>
#include <functional>

namespace varnel {

// Independent per-record work split into chunks and done on worker threads:
// a conversion spends most of its time formatting records and reading them
// back, and each record's work needs nothing of the others'.

// The most worker threads a run takes by default, however many cores the
// machine has: past this the serial reading dominates.
inline constexpr unsigned maxDefaultJobs = 8;

// The cores the process may run on (readers/usable_cores.h), at least 1
// and at most maxDefaultJobs.
unsigned defaultJobs();

// Calls work(chunk) once for every chunk in [0, chunks), on up to jobs
// threads (the calling thread among them; jobs 0 counts as 1). Each call
// must touch only what belongs to its chunk. Returns 0 when every call
// returned; -1 when a call threw (std::bad_alloc or anything else), which is
// caught on its thread: the other chunks may or may not have been done. A
// thread that cannot be started leaves its chunks to the calling thread.
int runChunks(std::size_t chunks, unsigned jobs,
              const std::function<void(std::size_t)>& work);

}  // namespace varnel

#endif  // VARNEL_WRITERS_PARALLEL_CHUNKS_H_
