// The refit's temperatures become bounds of the old form's records, which
// hold them as %10.3f writes them; varnel-convert and the library refuse
// any other.
#include <cstdio>
#include <cstdlib>

#include "varnel/convert.h"

namespace varnel {

bool writableTemperature(double kelvin) noexcept {
  constexpr double largest = 10000.0;
  if (!(kelvin > 0.0 && kelvin < largest)) return false;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", kelvin);
  return std::strtod(text, nullptr) == kelvin;
}

}  // namespace varnel
