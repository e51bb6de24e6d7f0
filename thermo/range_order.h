#ifndef VARNEL_THERMO_RANGE_ORDER_H_
#define VARNEL_THERMO_RANGE_ORDER_H_

#include <cstddef>
#include <string>

#include "thermo/species_record.h"

namespace varnel {

// Whether range holds only zeros: every coefficient of its terms, b1 and
// b2.
bool holdsOnlyZeros(const TemperatureRange& range);

// Whether range i of record adds nothing to the fit: it has no width, it
// stands at the top of the range below it or at the foot of the range
// above, that range has a width, and it holds that range's very fit or
// only zeros. The old form writes a fit of one range so, as both halves
// (273.15, 600, 600 K) or with one half of zeros.
bool isEmptyHalf(const SpeciesRecord& record, std::size_t i);

// Whether range i of record cannot be right: its low bound is not below
// its high bound (or one of them is not a number), and it is not an empty
// half. The checker reports such a range (bad-range) and the converter
// leaves its species out for it.
bool isBadRange(const SpeciesRecord& record, std::size_t i);

// The index of the first bad range of record (isBadRange), or
// record.ranges.size() when there is none.
std::size_t firstBadRange(const SpeciesRecord& record);

// What is wrong with bad range i of record, in the words of both the
// checker and the converter, the bounds as number writes them: "range 2
// runs from 1000 to 500 K: its low bound is not below its high bound"; a
// range of no width beside one with a width says that it holds a second,
// distinct fit.
std::string badRangeText(const SpeciesRecord& record, std::size_t i,
                         std::string (*number)(double));

}  // namespace varnel

#endif  // VARNEL_THERMO_RANGE_ORDER_H_
