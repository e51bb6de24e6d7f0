#include "check/root_free_interval.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace varnel {

namespace {

constexpr std::size_t maxCoefficients = 25;

// A coefficient smaller than this share of the sum of the magnitudes that
// make it may have the wrong sign from rounding.
constexpr double roundingShare = 64 * std::numeric_limits<double>::epsilon();

// poly, of the given degree, times (a + b y), in place.
void multiplyLinear(std::array<double, maxCoefficients>& poly,
                    std::size_t degree, double a, double b) {
  for (std::size_t j = degree + 1; j > 0; --j) {
    poly[j] = poly[j] * a + poly[j - 1] * b;
  }
  poly[0] *= a;
}

}  // namespace

int descartesRootBound(std::span<const double> p, double low,
                       double high) {
  if (p.empty() || p.size() > maxCoefficients || !(low > 0.0) ||
      !(high > low)) {
    return -1;
  }
  const std::size_t degree = p.size() - 1;
  std::array<double, maxCoefficients> q{};
  std::array<double, maxCoefficients> magnitude{};
  // (low + high y)^k, one factor more for each k.
  std::array<double, maxCoefficients> rising{};
  rising[0] = 1.0;
  std::array<double, maxCoefficients> term;
  for (std::size_t k = 0; k <= degree; ++k) {
    if (k > 0) multiplyLinear(rising, k - 1, low, high);
    // (low + high y)^k (1 + y)^(degree - k), all of whose coefficients are
    // positive; past degree nothing is read.
    std::copy(rising.begin(), rising.begin() + degree + 1, term.begin());
    for (std::size_t i = k; i < degree; ++i) multiplyLinear(term, i, 1.0, 1.0);
    for (std::size_t j = 0; j <= degree; ++j) {
      q[j] += p[k] * term[j];
      magnitude[j] += std::fabs(p[k]) * term[j];
    }
  }
  int sign = 0;
  int changes = 0;
  for (std::size_t j = 0; j <= degree; ++j) {
    if (!(std::fabs(q[j]) > roundingShare * magnitude[j])) {
      // Zero, or too close to zero to trust its sign (NaN too).
      if (magnitude[j] == 0.0) continue;
      return -1;
    }
    const int here = q[j] > 0.0 ? 1 : -1;
    if (sign != 0 && here != sign) ++changes;
    sign = here;
  }
  return sign != 0 ? changes : -1;
}

}  // namespace varnel
