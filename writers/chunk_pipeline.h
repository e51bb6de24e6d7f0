#ifndef VARNEL_WRITERS_CHUNK_PIPELINE_H_
#define VARNEL_WRITERS_CHUNK_PIPELINE_H_

#include <cstddef>
#include <functional>

namespace varnel {

// Chunks made on worker threads that live for the whole run and handed on
// in chunk order on the calling thread, each through one of a ring of
// slots that the maker fills and the taker empties, so that a slot's room
// is used again by the chunks after it.
//
// Why not rounds of runChunks: a round starts its threads afresh, and
// threads a few milliseconds old are often left on one core by the
// scheduler while another idles. Writing the 200,000-species benchmark
// file in the new form on two cores kept one of them idle half of the
// writing that way (bench/README.md, "Two cores (fourth round)").

// Calls make(worker, chunk, slot) once for every chunk in [0, chunks), on
// up to jobs worker threads (worker in [0, jobs): no two calls with the
// same worker at once), and take(chunk, slot) for each made chunk in chunk
// order on the calling thread; slot is chunk % slots (slots 0 counts as
// 1), and a slot is made again only after it was taken. With no worker
// thread to be had the calling thread makes each chunk before taking it.
// Returns 0 when every chunk was made and taken; 1 when take returned
// false (no chunk is taken after it); -1 when a make threw (std::bad_alloc
// or anything else), caught on its thread: the chunks before it may have
// been taken.
int runChunkPipeline(
    std::size_t chunks, unsigned jobs, std::size_t slots,
    const std::function<void(unsigned, std::size_t, std::size_t)>& make,
    const std::function<bool(std::size_t, std::size_t)>& take);

}  // namespace varnel

#endif  // VARNEL_WRITERS_CHUNK_PIPELINE_H_
