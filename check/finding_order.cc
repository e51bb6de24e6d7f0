#include "check/finding_order.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace varnel {

namespace {

// Where a finding goes: the notes after the rest, by line, then by the
// place it was given; index is the finding's own.
struct OrderKey {
  bool note;
  std::size_t line;
  std::size_t place;
  std::size_t index;
};

bool operator<(const OrderKey& a, const OrderKey& b) {
  if (a.note != b.note) return b.note;
  if (!a.note && a.line != b.line) return a.line < b.line;
  return a.place < b.place;
}

}  // namespace

void putInReportOrder(std::vector<Finding>& findings,
                      std::span<const std::size_t> place) {
  const std::size_t count = findings.size();
  std::vector<OrderKey> keys(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Finding& finding = findings[i];
    keys[i] = {finding.severity() == Severity::note, finding.line,
               place.empty() ? i : place[i], i};
  }
  // The places are all different, so the order is total and a sort that
  // is not stable gives the stable order.
  if (!std::is_sorted(keys.begin(), keys.end())) {
    std::sort(keys.begin(), keys.end());
  }
  // Moved into a new list in their order: the findings that are not notes
  // come mostly in line order already and the notes in the order made, so
  // both lists are walked nearly in order, where following the cycles of
  // the permutation in place jumps about the memory at each finding.
  std::vector<Finding> ordered;
  ordered.reserve(findings.capacity());
  for (const OrderKey& key : keys) {
    ordered.push_back(std::move(findings[key.index]));
  }
  findings = std::move(ordered);
}

}  // namespace varnel
