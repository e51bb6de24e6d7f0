#ifndef VARNEL_READERS_FIRST_LINES_H_
#define VARNEL_READERS_FIRST_LINES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "thermo/record_arena.h"

namespace varnel {

// The first line of each record name a reader has seen, as a map of name
// to line would keep it, in one open-addressed table of fixed-size slots,
// in a record arena's huge pages (an arena of its own for each size the
// table grows to, the last one released), over one buffer of the names'
// bytes. A node-based hash map took a heap block per name and a page fault
// for every few dozen, and so made the read of a 200,000-species file with
// a sink half as long again (bench/README.md); first_lines_test compares
// it with std::unordered_map.
class FirstLines {
 public:
  FirstLines() = default;
  FirstLines(const FirstLines&) = delete;
  FirstLines& operator=(const FirstLines&) = delete;

  // Adds name at line unless it is known: returns true and line for a new
  // name, false and the line first added for a known one.
  std::pair<bool, std::size_t> add(std::string_view name, std::size_t line);

  std::size_t size() const { return size_; }

  // Makes the table and the names' buffer, when they are not yet made, for
  // about count names, so that a reader told how many records to expect
  // neither grows the table (each size in fresh pages, filled anew) nor
  // copies the names; more names than that still grow it.
  void reserve(std::size_t count);

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t line = 0;
    std::size_t nameStart = 0;
    std::uint32_t nameSize = 0;
    bool used = false;
  };

  void grow();
  // Moves the slots in use to a fresh table of count slots.
  void rehash(std::size_t count);

  // A power of two of slots, at most half of them in use, in tableArena_.
  std::unique_ptr<RecordArena> tableArena_;
  std::span<Slot> slots_;
  std::string names_;
  std::size_t size_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_READERS_FIRST_LINES_H_
