#ifndef VARNEL_PROPERTY_ARRAYS_H_
#define VARNEL_PROPERTY_ARRAYS_H_

// One property of one species at many temperatures, as a plotting or
// tabulating program asks for it.

#include <limits>
#include <span>

#include "varnel/database.h"
#include "varnel/export.h"
#include "varnel/status.h"

namespace varnel {

// The four properties of Properties, in SI units: Cp and S in J/(mol K),
// H and G in J/mol.
enum class Property { cp, h, s, g };

// The one member of properties that property names.
inline double propertyValue(const Properties& properties,
                            Property property) noexcept {
  switch (property) {
    case Property::cp:
      return properties.cp;
    case Property::h:
      return properties.h;
    case Property::s:
      return properties.s;
    case Property::g:
      return properties.g;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Evaluates property of species at each temperature of kelvin into the
// same slot of out, NaN where no range covers it (a NaN temperature
// included); each value has the bits Species::evaluate gives. out may be
// kelvin itself. Returns ok; invalidArgument, writing nothing, when out
// holds another number of values than kelvin; outOfMemory. Touches nothing
// but out, so it may run on any thread.
VARNEL_API Status evaluateEach(const Species& species, Property property,
                               std::span<const double> kelvin,
                               std::span<double> out);

}  // namespace varnel

#endif  // VARNEL_PROPERTY_ARRAYS_H_
