#ifndef VARNEL_CHECK_HEAP_TRIM_H_
#define VARNEL_CHECK_HEAP_TRIM_H_

namespace varnel {

// Gives the whole pages of memory freed on the heaps back to the system.
// Each worker thread allocates from a heap of its own, and what it frees
// stays there, resident, where the rest of the check cannot reuse it: on
// the 200,000-species new-form file some 20 MiB of peak memory
// (bench/README.md). Call it when workers have finished. Only with the GNU
// C library, which keeps such heaps; elsewhere it does nothing.
void trimHeaps();

}  // namespace varnel

#endif  // VARNEL_CHECK_HEAP_TRIM_H_
