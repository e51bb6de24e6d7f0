#ifndef VARNEL_ELEMENTS_COMPOSITION_ORDER_H_
#define VARNEL_ELEMENTS_COMPOSITION_ORDER_H_

#include <cstdint>
#include <utility>

#include "text/flat_map.h"
#include "thermo/species_record.h"

namespace varnel {

// A species' elements in report order: reportOrder -> (atomic number, count).
using OrderedComposition =
    FlatMap<std::int32_t, std::pair<std::int32_t, std::int32_t>>;

// Rebuilds ordered from composition in ascending reportOrder. Of elements
// sharing a reportOrder the lowest atomic number is kept. An atomic number
// missing from the element table prints
// "\nERROR elementTable [unsupported element #<Z>]\n\n" and sorts last.
void orderComposition(const Composition& composition,
                      OrderedComposition& ordered);

}  // namespace varnel

#endif  // VARNEL_ELEMENTS_COMPOSITION_ORDER_H_
