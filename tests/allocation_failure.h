#ifndef VARNEL_TESTS_ALLOCATION_FAILURE_H_
#define VARNEL_TESTS_ALLOCATION_FAILURE_H_

// Memory that runs out on demand, for tests of what code does then. A test
// program linked with allocation_failure.cc has its global operator new and
// delete replaced: malloc and free, except for the one allocation armed to
// throw std::bad_alloc (nothrow allocations are never armed). Not for use
// from more than one thread.

namespace varnel::testing {

// Makes the allocation numbered k, counted from 0 at this call, throw
// std::bad_alloc; the allocations after it succeed again. k = -1 disarms a
// failure still waiting.
void failAllocation(long k);

// Whether the allocation last armed (k >= 0) has failed.
bool allocationFailed();

}  // namespace varnel::testing

#endif  // VARNEL_TESTS_ALLOCATION_FAILURE_H_
