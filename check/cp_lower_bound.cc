#include "check/cp_lower_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "check/root_free_interval.h"

namespace varnel {

namespace {

// The bound must clear the rounding of a sum of a few terms, each a
// product of a coefficient and a power, by a wide margin.
constexpr double roundingShare = 64 * std::numeric_limits<double>::epsilon();

// The range is cut into this many equal pieces, each bounded on its own:
// the narrower the piece, the less the terms' worst bounds part from one
// another.
constexpr int pieces = 16;

// Whole exponents up to this size are powered by multiplication.
constexpr double wholeExponentLimit = 12;

// Whole exponents this far apart at most make a polynomial of few enough
// coefficients that the rounding of Descartes' transform stays well inside
// its margin.
constexpr int descartesExponentLimit = 6;

double power(double t, double e) {
  if (!(std::fabs(e) <= wholeExponentLimit) || e != std::trunc(e)) {
    return std::pow(t, e);
  }
  const int n = static_cast<int>(std::fabs(e));
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= t;
  return e < 0 ? 1.0 / p : p;
}

using TermValues = std::array<double, maxTermCount>;

void termsAt(const TemperatureRange& range, int terms, double t,
             TermValues& values) {
  for (int i = 0; i < terms; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    values[k] = range.coefficients[k] * power(t, range.exponents[k]);
  }
}

bool wholeExponents(const TemperatureRange& range, int terms) {
  for (int i = 0; i < terms; ++i) {
    const double e = range.exponents[static_cast<std::size_t>(i)];
    if (!(std::fabs(e) <= descartesExponentLimit) || e != std::trunc(e)) {
      return false;
    }
  }
  return true;
}

// For whole exponents: T^-m Cp/R, m the lowest exponent, is a polynomial;
// in x = T / high its coefficients are balanced. Descartes' rule finds no
// sign change among the coefficients of its transform on the range when
// it keeps one sign there, and those coefficients, each beyond rounding,
// bound it from below by a share of the sum of the terms' magnitudes.
bool positiveByDescartes(const TemperatureRange& range, int terms,
                         double low, double high) {
  auto exponentOf = [&](int i) {
    return static_cast<int>(range.exponents[static_cast<std::size_t>(i)]);
  };
  int lowest = 0;
  for (int i = 0; i < terms; ++i) lowest = std::min(lowest, exponentOf(i));
  std::array<double, 2 * descartesExponentLimit + 1> p{};
  int degree = 0;
  for (int i = 0; i < terms; ++i) {
    const int power = exponentOf(i) - lowest;
    p[static_cast<std::size_t>(power)] +=
        range.coefficients[static_cast<std::size_t>(i)];
    degree = std::max(degree, power);
  }
  double scale = 1.0;
  for (int k = 0; k <= degree; ++k) {
    p[static_cast<std::size_t>(k)] *= scale;
    scale *= high;
  }
  const double xLow = low / high;
  double atLow = 0.0;
  for (int k = degree; k >= 0; --k) {
    atLow = atLow * xLow + p[static_cast<std::size_t>(k)];
  }
  return atLow > 0.0 &&
         descartesRootBound(std::span<const double>(
                                p.data(), static_cast<std::size_t>(degree) + 1),
                            xLow, 1.0) == 0;
}

}  // namespace

bool cpSurelyPositive(const TemperatureRange& range) {
  const double low = range.tLow;
  const double high = range.tHigh;
  if (!(low > 0.0) || !(high > low) || !std::isfinite(high)) return false;
  const int terms = std::clamp(range.termCount, 0, maxTermCount);
  if (terms > 0 && wholeExponents(range, terms)) {
    return positiveByDescartes(range, terms, low, high);
  }
  TermValues left{};
  TermValues right{};
  termsAt(range, terms, low, left);
  for (int j = 1; j <= pieces; ++j) {
    const double t = j == pieces ? high : low + (high - low) * j / pieces;
    termsAt(range, terms, t, right);
    double least = 0.0;
    double magnitude = 0.0;
    for (int i = 0; i < terms; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      least += std::min(left[k], right[k]);
      magnitude += std::max(std::fabs(left[k]), std::fabs(right[k]));
    }
    if (!std::isfinite(magnitude) || !(least > roundingShare * magnitude)) {
      return false;
    }
    left = right;
  }
  return true;
}

}  // namespace varnel
