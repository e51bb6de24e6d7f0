#ifndef VARNEL_READERS_FIRST_LINES_H_
#define VARNEL_READERS_FIRST_LINES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "thermo/record_arena.h"

namespace varnel {

// The first line of each record name a reader has seen, as a map of name
// to line would keep it: the names in order of arrival, each with its line,
// and over them an open-addressed table of 8-byte slots (part of the name's
// hash and its place in that list) in a record arena's huge pages (an arena
// of its own for each size the table grows to, the last one released). A
// node-based hash map took a heap block per name and a page fault for every
// few dozen, and so made the read of a 200,000-species file with a sink half
// as long again; slots that held the name's place and line themselves were
// four times the size, and their table as many pages to clear and cache
// lines to miss (bench/README.md). first_lines_test compares it with
// std::unordered_map.
class FirstLines {
 public:
  FirstLines() = default;
  FirstLines(const FirstLines&) = delete;
  FirstLines& operator=(const FirstLines&) = delete;

  // Adds name at line unless it is known: returns true and line for a new
  // name, false and the line first added for a known one. Throws
  // std::bad_alloc when memory runs out, or past 2^32 - 2 names.
  std::pair<bool, std::size_t> add(std::string_view name, std::size_t line);

  std::size_t size() const { return entries_.size(); }

  // Makes the table and the lists, when they are not yet made, for about
  // count names (at most about a million), so that a reader told how many
  // records to expect neither grows the table (each size in fresh pages,
  // filled anew) nor moves the lists; more names than that still grow
  // them.
  void reserve(std::size_t count);

 private:
  // A name seen, in order of arrival.
  struct Entry {
    std::size_t nameStart = 0;  // in names_
    std::size_t line = 0;
    std::uint32_t nameSize = 0;
  };
  // 0 for a free slot; else the hash's high 32 bits over the entry's index
  // plus one.
  using Slot = std::uint64_t;

  void grow();
  // Moves the slots in use to a fresh table of count slots.
  void rehash(std::size_t count);

  // A power of two of slots, at most half of them in use, in tableArena_.
  std::unique_ptr<RecordArena> tableArena_;
  std::span<Slot> slots_;
  std::vector<Entry> entries_;
  std::string names_;
};

}  // namespace varnel

#endif  // VARNEL_READERS_FIRST_LINES_H_
