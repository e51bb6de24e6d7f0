#ifndef VARNEL_THERMO_SPECIES_MAP_H_
#define VARNEL_THERMO_SPECIES_MAP_H_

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
// tree up to date (bench/README.md: insertion with the first walk of
// 200,000 species went from 485 to 139 ms). Tests compare the walk with
// std::map on hard names.
//
// References to stored records stay valid until clear(). Inserting a new
// name invalidates iterators: a walk must not be interleaved with
// insertions. Not safe for concurrent use while a walk may be the first
// after an insertion (it rebuilds the order); after one walk, concurrent
// reads are safe.
class SpeciesMap {
 public:
  using value_type = std::pair<const std::string, SpeciesRecord>;

  class const_iterator;

  SpeciesMap() = default;
  SpeciesMap(const SpeciesMap&) = delete;
  SpeciesMap& operator=(const SpeciesMap&) = delete;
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

// Steps through the records in key order. Each step also asks memory for
// the records a few steps ahead (see species_map.cc).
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

  void fetchAhead() const;

  const OrderEntry* position_ = nullptr;
  const OrderEntry* end_ = nullptr;
};

}  // namespace varnel

#endif  // VARNEL_THERMO_SPECIES_MAP_H_
