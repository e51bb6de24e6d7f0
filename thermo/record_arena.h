#ifndef VARNEL_THERMO_RECORD_ARENA_H_
#define VARNEL_THERMO_RECORD_ARENA_H_

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace varnel {

// Memory for the records of one database: handed out from large blocks in
// order, never given back one piece at a time, all released together. A
// record copied in takes one run of consecutive bytes instead of a heap
// block for each of its lists and texts, so the report's walk meets each
// record in a few neighbouring cache lines and one page. On Linux, blocks
// of 2 MiB and more are asked for as transparent huge pages
// (madvise(MADV_HUGEPAGE); a no-op elsewhere and where the system does not
// offer them). The pages save most of the page faults of a large run, and
// with them much of its wall time (figures in bench/README.md).
// record_arena_test checks the pieces against each other and records
// copied in against the originals.
//
// Not safe for concurrent use. Allocators hold its address: it cannot move.
class RecordArena : public std::pmr::memory_resource {
 public:
  RecordArena() = default;
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;
  ~RecordArena() override;

  // Releases every block; all memory handed out becomes invalid.
  void release();

  // Bytes held in blocks, handed out or not.
  std::size_t reservedBytes() const { return reserved_; }

 private:
  struct Block {
    std::byte* start;
    std::size_t size;
    std::size_t alignment;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  // Nothing is given back before release().
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(
      const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  // Starts a new block that holds at least bytes at the alignment.
  void addBlock(std::size_t bytes, std::size_t alignment);

  std::vector<Block> blocks_;
  std::byte* next_ = nullptr;  // the free part of the newest block
  std::byte* end_ = nullptr;
  std::size_t nextBlockSize_ = 0;  // 0 before the first block
  std::size_t reserved_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_THERMO_RECORD_ARENA_H_
