#ifndef VARNEL_PYTHON_PROPERTY_ARRAYS_H_
#define VARNEL_PYTHON_PROPERTY_ARRAYS_H_

#include <cstddef>

#include "varnel/database.h"

namespace varnel::python {

// The four properties the module evaluates, in SI units: Cp and S in
// J/(mol K), H and G in J/mol.
enum class Property { cp, h, s, g };

// The one property of properties that property names.
double propertyValue(const Properties& properties, Property property);

// Evaluates property of species at count temperatures (K) into out, NaN
// where no range covers the temperature (a NaN temperature included): the
// ranges compiled once, then one loop of the evaluation kernels, each value
// the bits Species::evaluate gives. The two buffers hold count values each
// and may be the same. Touches no Python object, so callers may run it
// without the interpreter lock. Throws std::bad_alloc when memory runs out.
void evaluateEach(const Species& species, Property property,
                  const double* temperatures, double* out, std::size_t count);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_PROPERTY_ARRAYS_H_
