#ifndef VARNEL_ELEMENTS_ATOMIC_WEIGHTS_H_
#define VARNEL_ELEMENTS_ATOMIC_WEIGHTS_H_

#include <cstdint>

#include "thermo/species_record.h"

namespace varnel {

// The standard atomic weight of the element, g/mol (IUPAC, the
// conventional value where IUPAC gives an interval), for every element of
// the element table; 0 for any other atomic number.
double standardAtomicWeight(std::int32_t atomicNumber);

// The molecular weight of a composition from the standard atomic weights,
// g/mol, summed in ascending atomic number.
double molecularWeightOf(const Composition& composition);

}  // namespace varnel

#endif  // VARNEL_ELEMENTS_ATOMIC_WEIGHTS_H_
