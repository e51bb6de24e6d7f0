#ifndef VARNEL_THERMO_SPECIES_MAP_H_
#define VARNEL_THERMO_SPECIES_MAP_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "thermo/record_arena.h"
#include "thermo/species_record.h"

namespace varnel {

// Species records keyed by name, walked in byte-wise ascending key order
// (bytes compared as unsigned characters, a prefix first), as an ordered
// map of name to record would walk them; of records stored under one name,
// the first is the one kept. Records are stored as they come; the order is
// made, and later records of a name dropped, by one stable sort when the
// map is next read after insertions. On hundreds of thousands of species
// that costs a fraction of keeping a search tree or a hash index up to date,
// and holding the name once saves memory (figures in bench/README.md).
// Tests compare the walk with std::map on hard names.
//
// A record's key is its name: each stored record's name is the name it was
// stored under. Records are stored in an arena (thermo/record_arena.h).
// References to stored records stay valid until clear(), moves included.
// Inserting invalidates iterators: a walk must not be interleaved with
// insertions. Not safe for concurrent use while a read may be the first
// after an insertion (it sorts); after one read, concurrent reads are safe.
class SpeciesMap {
 public:
  // A walk's element: the key and the record stored under it.
  using value_type = std::pair<std::string_view, const SpeciesRecord&>;

  class const_iterator;

  SpeciesMap() = default;
  SpeciesMap(const SpeciesMap&) = delete;
  SpeciesMap& operator=(const SpeciesMap&) = delete;
  SpeciesMap(SpeciesMap&& other) noexcept;
  SpeciesMap& operator=(SpeciesMap&& other) noexcept;
  ~SpeciesMap() = default;

  // Stores a copy of record under name; the copy's name is name. A name
  // stored already keeps its first record: later ones are dropped when the
  // map is next read, and until then only take memory. Returns the copy:
  // for the first record of its name, what lookup(name) will return.
  const SpeciesRecord& insert(std::string_view name,
                              const SpeciesRecord& record);

  // Takes over an arena whose records are then stored with insertStored:
  // records another thread made go in without a copy (the parallel reader,
  // readers/parallel_reader.h). The arena lives as long as the records.
  void adoptArena(std::unique_ptr<RecordArena> arena);

  // Stores the record itself, not a copy, under its name, as insert does;
  // record must lie, with all it holds, in an arena given to adoptArena
  // (before or after) and must not change afterwards.
  void insertStored(const SpeciesRecord& record);

  // The record stored under name, or nullptr. Makes the order first when
  // records were stored since it was last made.
  const SpeciesRecord* lookup(std::string_view name) const;

  // lookup for a caller that looks up names between insertions (a reader's
  // sink comparing each duplicate with the kept record): the order is not
  // made; the part sorted last is searched by halves and the records
  // stored since through a hash index of their names, brought up to date
  // at each call. Making the order at each lookup made a file of many
  // duplicates take time quadratic in its records. Not for concurrent use.
  const SpeciesRecord* lookupWhileStoring(std::string_view name) const;

  // How many names are stored.
  std::size_t size() const;
  bool empty() const { return recordCount_ == 0; }
  void clear();

  // The walk in ascending key order.
  const_iterator begin() const;
  const_iterator end() const;

 private:
  // One name of the order: its first 16 bytes as two big-endian numbers
  // (zero-padded), so that most comparisons of the sort are two integer
  // comparisons and touch no record.
  struct OrderEntry {
    std::uint64_t prefixHigh;
    std::uint64_t prefixLow;
    const SpeciesRecord* record;
  };

  static OrderEntry orderEntryOf(const SpeciesRecord& record);
  void sortOrder() const;
  // The record of name among order_'s first sortedCount_ entries.
  const SpeciesRecord* findSorted(std::string_view name) const;

  // The stored records, made on the first insertion. They are released with
  // it, without running their destructors: every byte a stored record
  // holds is arena memory.
  std::unique_ptr<RecordArena> arena_;
  std::vector<std::unique_ptr<RecordArena>> adopted_;
  std::size_t recordCount_ = 0;  // records stored, duplicates included
  mutable std::vector<OrderEntry> order_;
  mutable bool ordered_ = true;
  // order_'s first sortedCount_ entries are in key order, one a name; the
  // first recentIndexed_ entries after them are in recent_, the first
  // record of each of their names.
  mutable std::size_t sortedCount_ = 0;
  mutable std::size_t recentIndexed_ = 0;
  mutable std::unordered_map<std::string_view, const SpeciesRecord*> recent_;
};

// Steps through the records in key order. Each step also asks memory for
// the records a few steps ahead (see species_map.cc).
class SpeciesMap::const_iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = SpeciesMap::value_type;
  using difference_type = std::ptrdiff_t;
  using reference = value_type;

  // What -> points to: the element, held while the expression lasts.
  class pointer {
   public:
    const value_type* operator->() const { return &element_; }

   private:
    friend class const_iterator;
    explicit pointer(value_type element) : element_(element) {}
    value_type element_;
  };

  const_iterator() = default;

  reference operator*() const {
    const SpeciesRecord& record = *position_->record;
    return {record.name, record};
  }
  pointer operator->() const { return pointer(**this); }
  const_iterator& operator++() {
    ++position_;
    fetchAhead();
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const const_iterator& other) const {
    return position_ == other.position_;
  }

 private:
  friend class SpeciesMap;
  const_iterator(const OrderEntry* position, const OrderEntry* end)
      : position_(position), end_(end) {}

  void fetchAhead() const;

  const OrderEntry* position_ = nullptr;
  const OrderEntry* end_ = nullptr;
};

}  // namespace varnel

#endif  // VARNEL_THERMO_SPECIES_MAP_H_
