#ifndef VARNEL_PYTHON_SPECIES_SET_H_
#define VARNEL_PYTHON_SPECIES_SET_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// The fit of a species and its other fields (Species.fit, phase, remark,
// reference_code, molecular_weight), FitRange, and Database.select with
// the SpeciesSet it makes. Species and Database must be bound already.
void bindSpeciesSet(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_SPECIES_SET_H_
