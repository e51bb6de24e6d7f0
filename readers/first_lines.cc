#include "readers/first_lines.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace varnel {

namespace {

constexpr std::size_t firstSlotCount = 1024;
// The bytes of a name, for the room made for the names' buffer: most
// species names are shorter.
constexpr std::size_t typicalNameBytes = 16;

}  // namespace

std::pair<bool, std::size_t> FirstLines::add(std::string_view name,
                                             std::size_t line) {
  if (2 * (size_ + 1) > slots_.size()) grow();
  const std::uint64_t hash = std::hash<std::string_view>()(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.used) {
      slot = {hash, line, names_.size(),
              static_cast<std::uint32_t>(name.size()), true};
      names_ += name;
      ++size_;
      return {true, line};
    }
    if (slot.hash == hash &&
        std::string_view(names_).substr(slot.nameStart, slot.nameSize) ==
            name) {
      return {false, slot.line};
    }
  }
}

void FirstLines::reserve(std::size_t count) {
  if (!slots_.empty() || count == 0) return;
  std::size_t slots = firstSlotCount;
  // At most half of the slots in use, as add keeps them.
  while (slots / 2 < count && slots <= SIZE_MAX / 4) slots *= 2;
  rehash(slots);
  if (count <= SIZE_MAX / typicalNameBytes) {
    names_.reserve(count * typicalNameBytes);
  }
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
  for (const Slot& slot : slots_) {
    if (!slot.used) continue;
    std::size_t i = slot.hash & mask;
    while (grown[i].used) i = (i + 1) & mask;
    grown[i] = slot;
  }
  // The old table goes with its arena.
  tableArena_ = std::move(arena);
  slots_ = grown;
}

}  // namespace varnel
