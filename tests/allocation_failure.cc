#include "allocation_failure.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Allocations to serve before the armed one; -1 when none is armed.
long allocationsBeforeFailure = -1;
bool armedAllocationFailed = false;

}  // namespace

namespace varnel::testing {

void failAllocation(long k) {
  allocationsBeforeFailure = k;
  if (k >= 0) armedAllocationFailed = false;
}

bool allocationFailed() { return armedAllocationFailed; }

}  // namespace varnel::testing

// The plain form is the one that fails on demand; the array form forwards
// to it. The nothrow forms are replaced too, but never fail: they serve
// buffers that code may do without (std::stable_sort's), and a sanitizer's
// own nothrow form would hand out memory that the free below cannot take.
void* operator new(std::size_t size) {
  if (allocationsBeforeFailure == 0) {
    allocationsBeforeFailure = -1;
    armedAllocationFailed = true;
    throw std::bad_alloc();
  }
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

void operator delete[](void* memory) noexcept { std::free(memory); }

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
  std::free(memory);
}
