#ifndef VARNEL_ELEMENTS_COMPOSITION_ORDER_H_
#define VARNEL_ELEMENTS_COMPOSITION_ORDER_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "text/flat_map.h"
#include "thermo/species_record.h"

namespace varnel {

// A species' elements in report order: reportOrder -> (atomic number, count).
using OrderedComposition =
    FlatMap<std::int32_t, std::pair<std::int32_t, std::int32_t>>;

// Atomic numbers the element table lacks, in the order they were met.
using UnsupportedElements = std::vector<std::int32_t>;

// Rebuilds ordered from composition in ascending reportOrder. Of elements
// sharing a reportOrder the lowest atomic number is kept. An atomic number
// missing from the element table sorts last and, when unsupported is given,
// is appended to it, so that the program can say so; compositions read from
// a file hold only elements of the table.
void orderComposition(const Composition& composition,
                      OrderedComposition& ordered,
                      UnsupportedElements* unsupported = nullptr);

}  // namespace varnel

#endif  // VARNEL_ELEMENTS_COMPOSITION_ORDER_H_
