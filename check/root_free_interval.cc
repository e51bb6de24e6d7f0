#include "check/root_free_interval.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "check/transform_terms.h"

namespace varnel {

namespace {

constexpr std::size_t maxCoefficients = 25;

// A coefficient smaller than this share of the sum of the magnitudes that
// make it may have the wrong sign from rounding.
constexpr double roundingShare = 64 * std::numeric_limits<double>::epsilon();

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
  auto add = [&](std::size_t k, const double* term) {
    for (std::size_t j = 0; j <= degree; ++j) {
      q[j] += p[k] * term[j];
      magnitude[j] += std::fabs(p[k]) * term[j];
    }
  };
  if (const TransformTerms* kept = transformTermsMemo(low, high, degree)) {
    for (std::size_t k = 0; k <= degree; ++k) add(k, kept->terms[k].data());
  } else {
    // (low + high y)^k, one factor more for each k.
    std::array<double, maxCoefficients + 1> rising{};
    rising[0] = 1.0;
    std::array<double, maxCoefficients + 1> term;
    for (std::size_t k = 0; k <= degree; ++k) {
      if (k > 0) multiplyByLinear(rising.data(), k - 1, low, high);
      // (low + high y)^k (1 + y)^(degree - k), all of whose coefficients
      // are positive; past degree nothing is read.
      transformTerm(rising.data(), k, degree, term.data());
      add(k, term.data());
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
