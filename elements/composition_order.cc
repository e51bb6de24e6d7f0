#include "elements/composition_order.h"

#include <iostream>

#include "elements/element_table.h"

namespace varnel {

void orderComposition(const Composition& composition,
                      OrderedComposition& ordered) {
  ordered.clear();
  for (const auto& [atomicNumber, count] : composition) {
    const auto row = elementTable.byNumber.find(atomicNumber);
    const ElementInfo* info = &elementTable.unknownElement;
    if (row == elementTable.byNumber.end()) {
      std::cout << "\nERROR elementTable [unsupported element #"
                << atomicNumber << "]\n\n";
    } else {
      info = &row->second;
    }
    ordered.tryInsert(info->reportOrder, {atomicNumber, count});
  }
}

}  // namespace varnel
