/*
 * Substitutes default temperature bounds for missing ones.
 */
#include "readers/fit_bounds.h"

namespace varnel {

double boundOrDefault(double bound, double fallback) {
  // The fallback is not tested itself, so a 0 from boundAt passes through.
  return boundIsMissing(bound) ? fallback : bound;
}

double boundAt(const std::vector<double>& bounds, std::size_t index) {
  return index < bounds.size() ? bounds[index] : 0.0;
}

}  // namespace varnel
