#include "python/property_arrays.h"

#include <limits>

namespace varnel::python {

double propertyValue(const Properties& properties, Property property) {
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

void evaluateEach(const Species& species, Property property,
                  const double* temperatures, double* out, std::size_t count) {
  constexpr double notCovered = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < count; ++i) {
    Properties properties;
    out[i] = species.evaluate(temperatures[i], properties) == 0
                 ? propertyValue(properties, property)
                 : notCovered;
  }
}

}  // namespace varnel::python
