#ifndef VARNEL_TEXT_FLAT_MAP_H_
#define VARNEL_TEXT_FLAT_MAP_H_

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace varnel {

// A small ordered map kept as a sorted vector of (key, value) pairs. Species
// carry a handful of elements, so one contiguous allocation beats a node per
// entry both in memory and in copy time. Iteration is in ascending key order.
// The entries' memory comes from an Allocator of value_type.
template <typename Key, typename Value,
          typename Allocator = std::allocator<std::pair<Key, Value>>>
class FlatMap {
 public:
  using value_type = std::pair<Key, Value>;
  using allocator_type = Allocator;
  using const_iterator =
      typename std::vector<value_type, Allocator>::const_iterator;

  FlatMap() = default;
  explicit FlatMap(const Allocator& allocator) : entries_(allocator) {}
  // A copy of other whose memory comes from allocator.
  FlatMap(const FlatMap& other, const Allocator& allocator)
      : entries_(other.entries_, allocator) {}

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  // The entry with this key, or end().
  const_iterator find(const Key& key) const {
    auto it = lowerBound(key);
    return (it != entries_.end() && it->first == key) ? it : entries_.end();
  }

  bool contains(const Key& key) const { return find(key) != end(); }

  // Adds key -> value when the key is absent; an existing entry is kept.
  // Returns true when it added.
  bool tryInsert(const Key& key, const Value& value) {
    auto it = lowerBound(key);
    if (it != entries_.end() && it->first == key) return false;
    entries_.insert(it, value_type(key, value));
    return true;
  }

  bool operator==(const FlatMap&) const = default;

 private:
  typename std::vector<value_type, Allocator>::iterator lowerBound(
      const Key& key) {
    return std::lower_bound(
        entries_.begin(), entries_.end(), key,
        [](const value_type& entry, const Key& k) { return entry.first < k; });
  }
  const_iterator lowerBound(const Key& key) const {
    return std::lower_bound(
        entries_.begin(), entries_.end(), key,
        [](const value_type& entry, const Key& k) { return entry.first < k; });
  }

  std::vector<value_type, Allocator> entries_;
};

}  // namespace varnel

#endif  // VARNEL_TEXT_FLAT_MAP_H_
