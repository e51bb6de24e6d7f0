#include "readers/first_lines.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <new>
#include <memory>

namespace varnel {

namespace {

constexpr std::size_t firstSlotCount = 1024;
// The bytes of a name, for the room made for the names' buffer: most
// species names are shorter.
constexpr std::size_t typicalNameBytes = 16;
// The most entries a slot can name: its low 32 bits hold the index plus
// one, and 0 marks a free slot.
constexpr std::size_t mostEntries = 0xFFFFFFFEu;
// The most names reserve makes room for: its table is cleared whole, so a
// large file that holds few records must not cost its full size at once
// (2^21 slots, 16 MiB); past it the table grows as names come.
constexpr std::size_t mostReserved = std::size_t{1} << 20;

std::uint64_t hashTag(std::uint64_t hash) { return hash >> 32; }

// Where a name of that hash starts looking: the low bits, which the tag
// does not hold, so that names of one start rarely share a tag too.
std::size_t homeSlot(std::uint64_t hash, std::size_t mask) {
  return static_cast<std::size_t>(hash) & mask;
}

}  // namespace

std::pair<bool, std::size_t> FirstLines::add(std::string_view name,
                                             std::size_t line) {
  if (2 * (entries_.size() + 1) > slots_.size()) grow();
  const std::uint64_t hash = std::hash<std::string_view>()(name);
  const std::uint64_t tag = hashTag(hash);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = homeSlot(hash, mask);; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot == 0) {
      if (entries_.size() >= mostEntries) throw std::bad_alloc();
      entries_.push_back({names_.size(), line,
                          static_cast<std::uint32_t>(name.size())});
      names_ += name;
      slot = tag << 32 | entries_.size();
      return {true, line};
    }
    if (slot >> 32 != tag) continue;
    const Entry& entry = entries_[(slot & 0xFFFFFFFFu) - 1];
    if (std::string_view(names_).substr(entry.nameStart, entry.nameSize) ==
        name) {
      return {false, entry.line};
    }
  }
}

void FirstLines::reserve(std::size_t count) {
  if (!slots_.empty() || count == 0) return;
  count = std::min(count, mostReserved);
  std::size_t slots = firstSlotCount;
  // At most half of the slots in use, as add keeps them.
  while (slots / 2 < count) slots *= 2;
  rehash(slots);
  entries_.reserve(count);
  names_.reserve(count * typicalNameBytes);
}

void FirstLines::grow() {
  rehash(slots_.empty() ? firstSlotCount : 2 * slots_.size());
}

void FirstLines::rehash(std::size_t count) {
  auto arena = std::make_unique<RecordArena>();
  Slot* const table =
      static_cast<Slot*>(arena->allocate(count * sizeof(Slot), alignof(Slot)));
  std::uninitialized_value_construct_n(table, count);
  const std::span<Slot> grown(table, count);
  const std::size_t mask = count - 1;
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const Entry& entry = entries_[e];
    const std::uint64_t hash = std::hash<std::string_view>()(
        std::string_view(names_).substr(entry.nameStart, entry.nameSize));
    std::size_t i = homeSlot(hash, mask);
    while (grown[i] != 0) i = (i + 1) & mask;
    grown[i] = hashTag(hash) << 32 | (e + 1);
  }
  // The old table goes with its arena.
  tableArena_ = std::move(arena);
  slots_ = grown;
}

}  // namespace varnel
