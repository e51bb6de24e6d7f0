#include "elements/composition_order.h"

#include <iostream>

#include "elements/element_index.h"
#include "elements/element_table.h"

namespace varnel {

void orderComposition(const Composition& composition,
                      OrderedComposition& ordered) {
  ordered.clear();
  for (const auto& [atomicNumber, count] : composition) {
    const ElementInfo* info = elementIndex().infoOf(atomicNumber);
    if (info == nullptr) {
      std::cout << "\nERROR elementTable [unsupported element #"
                << atomicNumber << "]\n\n";
      info = &elementTable.unknownElement;
    }
    ordered.tryInsert(info->reportOrder, {atomicNumber, count});
  }
}

}  // namespace varnel
