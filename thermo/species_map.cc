#include "thermo/species_map.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace varnel {

namespace {

constexpr std::size_t prefixBytes = 8;

// Bytes [first, first + 8) of name as a big-endian number, with zeros past
// its end: such numbers compare as the bytes do.
std::uint64_t bigEndianPrefix(std::string_view name, std::size_t first) {
  unsigned char bytes[prefixBytes] = {};
  if (name.size() > first) {
    std::memcpy(bytes, name.data() + first,
                std::min(name.size() - first, prefixBytes));
  }
  std::uint64_t value = 0;
  for (const unsigned char byte : bytes) value = (value << 8) | byte;
  return value;
}

// A walk reads every record once, in key order, while the records lie in
// memory in insertion order: each step would wait for memory. Each step
// therefore asks for the records a few steps ahead, first the entry itself,
// then, once that has arrived, the ranges and composition it points to.
// This took a fifth to a quarter off a whole run of 200,000 species
// (bench/README.md).

// Steps ahead at which an entry, and then what it points to, is fetched.
constexpr std::ptrdiff_t entryDistance = 16;
constexpr std::ptrdiff_t contentDistance = 8;
// Bytes of a record's ranges fetched: two or three ranges, the usual.
constexpr std::size_t rangeBytesFetched = 512;
constexpr std::size_t cacheLine = 64;

// A hint that memory at address is read soon; changes no result. It must
// be inlined: GCC takes a function made only of such hints for one without
// effects and drops its calls.
[[gnu::always_inline]] inline void fetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

}  // namespace

// Moving the arena's owner keeps the records where they are, so the
// order's pointers stay valid.
SpeciesMap::SpeciesMap(SpeciesMap&& other) noexcept
    : arena_(std::move(other.arena_)),
      adopted_(std::move(other.adopted_)),
      recordCount_(other.recordCount_),
      order_(std::move(other.order_)),
      ordered_(other.ordered_),
      sortedCount_(other.sortedCount_),
      recentIndexed_(other.recentIndexed_),
      recent_(std::move(other.recent_)) {
  other.clear();
}

SpeciesMap& SpeciesMap::operator=(SpeciesMap&& other) noexcept {
  if (this != &other) {
    arena_ = std::move(other.arena_);
    adopted_ = std::move(other.adopted_);
    recordCount_ = other.recordCount_;
    order_ = std::move(other.order_);
    ordered_ = other.ordered_;
    sortedCount_ = other.sortedCount_;
    recentIndexed_ = other.recentIndexed_;
    recent_ = std::move(other.recent_);
    other.clear();
  }
  return *this;
}

SpeciesMap::OrderEntry SpeciesMap::orderEntryOf(const SpeciesRecord& record) {
  return {bigEndianPrefix(record.name, 0),
          bigEndianPrefix(record.name, prefixBytes), &record};
}

const SpeciesRecord& SpeciesMap::insert(std::string_view name,
                                        const SpeciesRecord& record) {
  if (!arena_) arena_ = std::make_unique<RecordArena>();
  void* place = arena_->allocate(sizeof(SpeciesRecord), alignof(SpeciesRecord));
  const SpeciesRecord::allocator_type allocator(arena_.get());
  SpeciesRecord* stored = new (place) SpeciesRecord(record, allocator);
  if (stored->name != name) stored->name.assign(name);
  ++recordCount_;
  order_.push_back(orderEntryOf(*stored));
  ordered_ = false;
  return *stored;
}

void SpeciesMap::adoptArena(std::unique_ptr<RecordArena> arena) {
  if (arena) adopted_.push_back(std::move(arena));
}

void SpeciesMap::insertStored(const SpeciesRecord& record) {
  ++recordCount_;
  order_.push_back(orderEntryOf(record));
  ordered_ = false;
}

namespace {

// Whether a's name sorts before b's: the prefixes decide unless they are
// equal, for names of more than 16 bytes or with zero bytes; std::string
// compares as unsigned bytes.
template <typename Entry>
bool nameBefore(const Entry& a, const Entry& b) {
  if (a.prefixHigh != b.prefixHigh) return a.prefixHigh < b.prefixHigh;
  if (a.prefixLow != b.prefixLow) return a.prefixLow < b.prefixLow;
  return a.record->name < b.record->name;
}

template <typename Entry>
bool sameName(const Entry& a, const Entry& b) {
  return a.prefixHigh == b.prefixHigh && a.prefixLow == b.prefixLow &&
         a.record->name == b.record->name;
}

}  // namespace

void SpeciesMap::sortOrder() const {
  // Stable, so that of equal names the first stored comes first and stays.
  std::stable_sort(order_.begin(), order_.end(), nameBefore<OrderEntry>);
  order_.erase(std::unique(order_.begin(), order_.end(), sameName<OrderEntry>),
               order_.end());
  ordered_ = true;
  sortedCount_ = order_.size();
  recentIndexed_ = 0;
  recent_ = {};
}

const SpeciesRecord* SpeciesMap::findSorted(std::string_view name) const {
  // An entry for the name alone, to search the order with.
  SpeciesRecord probe;
  probe.name.assign(name);
  const OrderEntry key = orderEntryOf(probe);
  const auto sortedEnd =
      order_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
  const auto found =
      std::lower_bound(order_.begin(), sortedEnd, key, nameBefore<OrderEntry>);
  if (found == sortedEnd || !sameName(*found, key)) return nullptr;
  return found->record;
}

const SpeciesRecord* SpeciesMap::lookup(std::string_view name) const {
  if (!ordered_) sortOrder();
  return findSorted(name);
}

const SpeciesRecord* SpeciesMap::lookupWhileStoring(
    std::string_view name) const {
  if (const SpeciesRecord* sorted = findSorted(name)) return sorted;
  // A record stored since the order was made is later than any in it; of
  // those, the first of the name is kept.
  for (std::size_t i = sortedCount_ + recentIndexed_; i < order_.size(); ++i) {
    const SpeciesRecord* record = order_[i].record;
    recent_.try_emplace(record->name, record);
  }
  recentIndexed_ = order_.size() - sortedCount_;
  const auto recent = recent_.find(name);
  return recent == recent_.end() ? nullptr : recent->second;
}

std::size_t SpeciesMap::size() const {
  if (!ordered_) sortOrder();
  return order_.size();
}

void SpeciesMap::clear() {
  arena_.reset();
  adopted_.clear();
  recordCount_ = 0;
  order_.clear();
  ordered_ = true;
  sortedCount_ = 0;
  recentIndexed_ = 0;
  recent_ = {};
}

SpeciesMap::const_iterator SpeciesMap::begin() const {
  if (!ordered_) sortOrder();
  return const_iterator(order_.data(), order_.data() + order_.size());
}

SpeciesMap::const_iterator SpeciesMap::end() const {
  if (!ordered_) sortOrder();
  const OrderEntry* last = order_.data() + order_.size();
  return const_iterator(last, last);
}

void SpeciesMap::const_iterator::fetchAhead() const {
  if (end_ - position_ > entryDistance) {
    const SpeciesRecord& record = *position_[entryDistance].record;
    fetch(&record.ranges);
    fetch(&record.name);
    fetch(&record.composition);
  }
  if (end_ - position_ > contentDistance) {
    const SpeciesRecord& record = *position_[contentDistance].record;
    fetch(record.name.data());
    const char* bytes = reinterpret_cast<const char*>(record.ranges.data());
    const std::size_t size = std::min(
        record.ranges.size() * sizeof(TemperatureRange), rangeBytesFetched);
    for (std::size_t offset = 0; offset < size; offset += cacheLine) {
      fetch(bytes + offset);
    }
    if (!record.composition.empty()) fetch(&*record.composition.begin());
  }
}

}  // namespace varnel
