#include "writers/parallel_chunks.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "readers/usable_cores.h"

namespace varnel {

unsigned defaultJobs() {
  return std::clamp(usableCores(), 1u, maxDefaultJobs);
}

int runChunks(std::size_t chunks, unsigned jobs,
              const std::function<void(std::size_t)>& work) {
  const std::size_t threads =
      std::min<std::size_t>(std::max(jobs, 1u), std::max<std::size_t>(chunks, 1));
  // Thread t does chunks t, t + threads, ...; each writes only its own
  // failure flag, read after the join.
  std::vector<char> failed(threads, 0);
  auto share = [&](std::size_t t) {
    try {
      for (std::size_t chunk = t; chunk < chunks; chunk += threads) {
        work(chunk);
      }
    } catch (...) {
      failed[t] = 1;
    }
  };
  std::vector<std::thread> workers;
  std::size_t started = 1;  // share 0 is the calling thread's
  try {
    workers.reserve(threads - 1);
    for (; started < threads; ++started) workers.emplace_back(share, started);
  } catch (...) {
    // No thread (or no room for one): the calling thread does the rest.
  }
  share(0);
  for (std::size_t t = started; t < threads; ++t) share(t);
  for (std::thread& worker : workers) worker.join();
  return std::find(failed.begin(), failed.end(), 1) == failed.end() ? 0 : -1;
}

}  // namespace varnel
