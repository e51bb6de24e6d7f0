/*
 * Refills a map keyed by reportOrder from a composition, taking each element's place from the
 * shared element index.
 */
#include "elements/composition_order.h"

#include "elements/element_index.h"
#include "elements/element_table.h"

namespace varnel {

void orderComposition(const Composition& composition,
                      OrderedComposition& ordered,
                      UnsupportedElements* unsupported) {
  ordered.clear();
  for (const auto& [atomicNumber, count] : composition) {
    const ElementInfo* info = elementIndex().infoOf(atomicNumber);
    if (info == nullptr) {
      if (unsupported != nullptr) unsupported->push_back(atomicNumber);
      info = &elementTable.unknownElement;
    }
    // Krypton (36) and xenon (54) share reportOrder 410, so of these two only krypton is kept.
    ordered.tryInsert(info->reportOrder, {atomicNumber, count});
  }
}

}  // namespace varnel
