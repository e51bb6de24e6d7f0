#include "thermo/record_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace varnel {

namespace {

// The first block is small, for the many small databases; each next one is
// twice as large, up to the largest.
constexpr std::size_t firstBlockSize = std::size_t{64} << 10;   // 64 KiB
constexpr std::size_t largestBlockSize = std::size_t{8} << 20;  // 8 MiB

// The size and alignment of a transparent huge page on x86-64 and on most
// ARM64 systems.
constexpr std::size_t hugePageSize = std::size_t{2} << 20;  // 2 MiB

// Asks the system to back [start, start + size) with huge pages.
void adviseHugePages(std::byte* start, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice: where it is refused, ordinary pages serve.
  static_cast<void>(madvise(start, size, MADV_HUGEPAGE));
#else
  static_cast<void>(start);
  static_cast<void>(size);
#endif
}

}  // namespace

RecordArena::~RecordArena() { release(); }

void RecordArena::release() {
  for (const Block& block : blocks_) {
    ::operator delete(block.start, std::align_val_t{block.alignment});
  }
  blocks_.clear();
  next_ = nullptr;
  end_ = nullptr;
  nextBlockSize_ = 0;
  reserved_ = 0;
}

void RecordArena::addBlock(std::size_t bytes, std::size_t alignment) {
  std::size_t size = nextBlockSize_ == 0 ? firstBlockSize : nextBlockSize_;
  nextBlockSize_ = std::min(2 * size, largestBlockSize);
  // A piece larger than a block gets a block of its own size.
  size = std::max(size, bytes + alignment);
  const bool huge = size >= hugePageSize;
  if (huge) size = (size + hugePageSize - 1) / hugePageSize * hugePageSize;
  const std::size_t blockAlignment =
      std::max(huge ? hugePageSize : alignof(std::max_align_t), alignment);
  blocks_.reserve(blocks_.size() + 1);
  auto* start = static_cast<std::byte*>(
      ::operator new (size, std::align_val_t{blockAlignment}));
  blocks_.push_back({start, size, blockAlignment});
  if (huge) adviseHugePages(start, size);
  next_ = start;
  end_ = start + size;
  reserved_ += size;
}

void* RecordArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  const auto aligned = [alignment](std::byte* p) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t mask = alignment - 1;
    return reinterpret_cast<std::byte*>((address + mask) & ~mask);
  };
  std::byte* start = next_ != nullptr ? aligned(next_) : nullptr;
  if (start == nullptr || start > end_ ||
      static_cast<std::size_t>(end_ - start) < bytes) {
    addBlock(bytes, alignment);
    start = aligned(next_);
  }
  next_ = start + bytes;
  return start;
}

}  // namespace varnel
