#include "thermo/species_map.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace varnel {

namespace {

// The index starts at this many slots and doubles whenever it would become
// more than half full.
constexpr std::size_t initialSlotCount = 64;

// Positions are stored in 32 bits.
constexpr std::size_t mostEntries = std::numeric_limits<std::uint32_t>::max() - 1;

constexpr std::size_t prefixBytes = 8;

// Bytes [first, first + 8) of name as a big-endian number, with zeros past
// its end: such numbers compare as the bytes do.
std::uint64_t bigEndianPrefix(std::string_view name, std::size_t first) {
  std::uint64_t value = 0;
  for (std::size_t i = first; i < first + prefixBytes; ++i) {
    const unsigned char byte =
        i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
    value = (value << 8) | byte;
  }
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

// Moving a deque keeps its elements where they are, so the order's
// pointers stay valid.
SpeciesMap::SpeciesMap(SpeciesMap&& other) noexcept
    : entries_(std::move(other.entries_)),
      slots_(std::move(other.slots_)),
      order_(std::move(other.order_)),
      ordered_(other.ordered_) {
  other.clear();
}

SpeciesMap& SpeciesMap::operator=(SpeciesMap&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    slots_ = std::move(other.slots_);
    order_ = std::move(other.order_);
    ordered_ = other.ordered_;
    other.clear();
  }
  return *this;
}

std::uint32_t SpeciesMap::hashOf(std::string_view name) {
  const std::uint64_t full = std::hash<std::string_view>{}(name);
  return static_cast<std::uint32_t>(full ^ (full >> 32));
}

SpeciesMap::OrderEntry SpeciesMap::orderEntryOf(const value_type& entry) {
  return {bigEndianPrefix(entry.first, 0),
          bigEndianPrefix(entry.first, prefixBytes), &entry};
}

std::size_t SpeciesMap::slotOf(std::string_view name,
                               std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position == 0) return i;
    if (slot.hash == hash && entries_[slot.position - 1].first == name) {
      return i;
    }
  }
}

void SpeciesMap::growIndex() {
  const std::size_t count =
      slots_.empty() ? initialSlotCount : 2 * slots_.size();
  std::vector<Slot> old(count, Slot{0, 0});
  old.swap(slots_);
  const std::size_t mask = count - 1;
  for (const Slot& slot : old) {
    if (slot.position == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].position != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

std::pair<const SpeciesRecord*, bool> SpeciesMap::tryEmplace(
    const std::string& name, const SpeciesRecord& record) {
  if (2 * (entries_.size() + 1) > slots_.size()) growIndex();
  const std::uint32_t hash = hashOf(name);
  Slot& slot = slots_[slotOf(name, hash)];
  if (slot.position != 0) return {&entries_[slot.position - 1].second, false};
  if (entries_.size() >= mostEntries) return {nullptr, false};

  const value_type& entry = entries_.emplace_back(name, record);
  slot = Slot{hash, static_cast<std::uint32_t>(entries_.size())};
  order_.push_back(orderEntryOf(entry));
  ordered_ = false;
  return {&entry.second, true};
}

const SpeciesRecord* SpeciesMap::lookup(std::string_view name) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[slotOf(name, hashOf(name))];
  return slot.position != 0 ? &entries_[slot.position - 1].second : nullptr;
}

void SpeciesMap::clear() {
  entries_.clear();
  slots_.clear();
  order_.clear();
  ordered_ = true;
}

void SpeciesMap::sortOrder() const {
  std::sort(order_.begin(), order_.end(),
            [](const OrderEntry& a, const OrderEntry& b) {
              if (a.prefixHigh != b.prefixHigh) return a.prefixHigh < b.prefixHigh;
              if (a.prefixLow != b.prefixLow) return a.prefixLow < b.prefixLow;
              // Equal prefixes: names of more than 16 bytes, or with zero
              // bytes; std::string compares as unsigned bytes.
              return a.entry->first < b.entry->first;
            });
  ordered_ = true;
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

}  // namespace varnel
