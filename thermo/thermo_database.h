#ifndef VARNEL_THERMO_THERMO_DATABASE_H_
#define VARNEL_THERMO_THERMO_DATABASE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "thermo/species_record.h"

namespace varnel {

// Species records keyed by name, walked in byte-wise ascending key order
// (bytes compared as unsigned characters, a prefix first), as an ordered
// map of name to record would walk them. Names are found by hashing; the
// order is made by one sort when a walk begins after insertions, which on
// hundreds of thousands of species costs a fraction of keeping a search
// tree up to date.
//
// References to stored records stay valid until clear(). Inserting a new
// name invalidates iterators: a walk must not be interleaved with
// insertions. Not safe for concurrent use, walks included (the first walk
// after an insertion rebuilds the order).
class SpeciesMap {
 public:
  using key_type = std::string;
  using mapped_type = SpeciesRecord;
  using value_type = std::pair<const std::string, SpeciesRecord>;

  class const_iterator;
  using iterator = const_iterator;

  SpeciesMap() = default;
  SpeciesMap(const SpeciesMap& other);
  SpeciesMap& operator=(const SpeciesMap& other);
  SpeciesMap(SpeciesMap&& other) noexcept;
  SpeciesMap& operator=(SpeciesMap&& other) noexcept;
  ~SpeciesMap() = default;

  // Stores name -> a copy of record unless name is present, in which case
  // the stored record is kept. Returns the stored record and whether this
  // call stored it; nullptr and false for a new name when the map is full
  // (2^32 - 2 records).
  std::pair<const SpeciesRecord*, bool> tryEmplace(const std::string& name,
                                                   const SpeciesRecord& record);

  // The record stored under name, or nullptr.
  const SpeciesRecord* lookup(std::string_view name) const;

  // The record stored under name; like the standard maps' at, throws
  // std::out_of_range when there is none.
  const SpeciesRecord& at(std::string_view name) const;

  std::size_t count(std::string_view name) const {
    return lookup(name) != nullptr ? 1 : 0;
  }
  bool contains(std::string_view name) const { return lookup(name) != nullptr; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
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
    const value_type* entry;
  };

  // A slot of the hash index: the 32-bit hash of the name and the entry's
  // position + 1 (0 marks a free slot).
  struct Slot {
    std::uint32_t hash;
    std::uint32_t position;
  };

  static std::uint32_t hashOf(std::string_view name);
  static OrderEntry orderEntryOf(const value_type& entry);
  std::size_t slotOf(std::string_view name, std::uint32_t hash) const;
  void growIndex();
  void sortOrder() const;

  std::deque<value_type> entries_;  // in insertion order; stable addresses
  std::vector<Slot> slots_;         // open addressing, linear probing
  mutable std::vector<OrderEntry> order_;
  mutable bool ordered_ = true;
};

// A walk reads every record once, in key order, while the records lie in
// memory in insertion order: each step would wait for memory. The iterator
// therefore asks for the records a few steps ahead, first the entry itself,
// then, once that has arrived, the ranges and composition it points to.
class SpeciesMap::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = SpeciesMap::value_type;
  using difference_type = std::ptrdiff_t;
  using pointer = const value_type*;
  using reference = const value_type&;

  const_iterator() = default;

  reference operator*() const { return *position_->entry; }
  pointer operator->() const { return position_->entry; }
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

  // Steps ahead at which an entry, and then what it points to, is fetched.
  static constexpr std::ptrdiff_t entryDistance = 16;
  static constexpr std::ptrdiff_t contentDistance = 8;
  // Bytes of a record's ranges fetched: two or three ranges, the usual.
  static constexpr std::size_t rangeBytesFetched = 512;
  static constexpr std::size_t cacheLine = 64;

  // A hint that memory at address is read soon; changes no result. Both
  // helpers must be inlined: GCC takes a function made only of such hints
  // for one without effects and drops its calls.
  [[gnu::always_inline]] static void fetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
  }

  [[gnu::always_inline]] void fetchAhead() const {
    if (end_ - position_ > entryDistance) {
      const value_type& entry = *position_[entryDistance].entry;
      fetch(&entry.first);
      fetch(&entry.second.ranges);
      fetch(&entry.second.composition);
    }
    if (end_ - position_ > contentDistance) {
      const value_type& entry = *position_[contentDistance].entry;
      fetch(entry.first.data());
      const std::vector<TemperatureRange>& ranges = entry.second.ranges;
      const char* bytes = reinterpret_cast<const char*>(ranges.data());
      const std::size_t size =
          std::min(ranges.size() * sizeof(TemperatureRange), rangeBytesFetched);
      for (std::size_t offset = 0; offset < size; offset += cacheLine) {
        fetch(bytes + offset);
      }
      if (!entry.second.composition.empty()) {
        fetch(&*entry.second.composition.begin());
      }
    }
  }

  const OrderEntry* position_ = nullptr;
  const OrderEntry* end_ = nullptr;
};

// The species of one run, keyed by name in byte-wise ascending order, with
// the file-level defaults the readers share with their record decoders.
class ThermoDatabase {
 public:
  ThermoDatabase();

  // Drops every species, empties headerNote and restores the default
  // interval bounds 200, 1000, 6000, 20000 K.
  void clear();

  // Stores a copy of record under name unless that name is present; the
  // first record of a name wins. Returns the stored record and whether this
  // call inserted it.
  std::pair<const SpeciesRecord*, bool> insertSpecies(
      const std::string& name, const SpeciesRecord& record);

  std::size_t speciesCount() const { return species.size(); }

  SpeciesMap species;
  std::string headerNote;
  std::vector<double> intervalBounds;
};

}  // namespace varnel

#endif  // VARNEL_THERMO_THERMO_DATABASE_H_
