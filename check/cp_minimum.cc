#include "check/cp_minimum.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <span>

#include "check/root_free_interval.h"
#include "thermo/temperature_powers.h"

namespace varnel {

namespace {

// Whole exponents up to this size make the derivative a polynomial of at
// most twice its degree; larger ones take the grid.
constexpr int wholeExponentLimit = 12;
constexpr int maxDegree = 2 * wholeExponentLimit;

// A low bound at or below 0 K is moved up to this fraction of the high one.
constexpr double lowBoundFraction = 1e-6;

// Leading coefficients of the scaled polynomial this much smaller than its
// largest change it by less than a rounding error on the range: dropped.
constexpr double negligibleCoefficient = 1e-15;

constexpr int newtonSteps = 4;
constexpr int bisectionSteps = 200;  // stops earlier once the bracket is tight

using Polynomial = std::array<double, maxDegree + 1>;  // by ascending degree
using CompanionMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor,
                  maxDegree, maxDegree>;

int termsOf(const TemperatureRange& range) {
  return std::clamp(range.termCount, 0, maxTermCount);
}

double cpAt(const TemperatureRange& range, double temperature) {
  return evaluateRange(range, TemperaturePowers(temperature)).cpOverR;
}

bool hasWholeExponents(const TemperatureRange& range) {
  for (int i = 0; i < termsOf(range); ++i) {
    const double e = range.exponents[static_cast<std::size_t>(i)];
    if (!(std::fabs(e) <= wholeExponentLimit) || e != std::trunc(e)) {
      return false;
    }
  }
  return true;
}

// p(x) and p'(x) by Horner's rule.
void evaluatePolynomial(const Polynomial& p, int degree, double x,
                        double& value, double& slope) {
  value = p[static_cast<std::size_t>(degree)];
  slope = 0.0;
  for (int k = degree - 1; k >= 0; --k) {
    slope = slope * x + value;
    value = value * x + p[static_cast<std::size_t>(k)];
  }
}

// Newton steps on p from x, kept inside [low, high]; returns the last point
// inside.
double polish(const Polynomial& p, int degree, double x, double low,
              double high) {
  for (int step = 0; step < newtonSteps; ++step) {
    double value = 0.0;
    double slope = 0.0;
    evaluatePolynomial(p, degree, x, value, slope);
    if (value == 0.0 || slope == 0.0) break;
    const double next = x - value / slope;
    if (!(next >= low && next <= high)) break;
    x = next;
  }
  return x;
}

// The one root of p in (low, high), where p changes sign, by bisection.
double bisect(const Polynomial& p, int degree, double low, double high) {
  double slope = 0.0;
  double lowValue = 0.0;
  evaluatePolynomial(p, degree, low, lowValue, slope);
  for (int step = 0; step < bisectionSteps; ++step) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    double value = 0.0;
    evaluatePolynomial(p, degree, middle, value, slope);
    if ((value < 0.0) == (lowValue < 0.0)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low + (high - low) / 2;
}

// Appends to roots the real roots in (low, high) of d(Cp/R)/dT for whole
// exponents: with m the lowest power of the derivative's terms
// a_i e_i T^(e_i - 1), T^-m times the derivative is a polynomial q. In
// x = T / high, whose range is at most (0, 1], its coefficients are
// balanced, so the companion matrix's eigenvalues are accurate.
template <typename Sink>
void wholeExponentRoots(const TemperatureRange& range, double low,
                        double high, Sink&& root) {
  int lowest = std::numeric_limits<int>::max();
  for (int i = 0; i < termsOf(range); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int e = static_cast<int>(range.exponents[k]);
    if (range.coefficients[k] != 0.0 && e != 0) lowest = std::min(lowest, e - 1);
  }
  if (lowest == std::numeric_limits<int>::max()) return;  // Cp/R constant
  Polynomial q{};
  int degree = 0;
  for (int i = 0; i < termsOf(range); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int e = static_cast<int>(range.exponents[k]);
    if (range.coefficients[k] == 0.0 || e == 0) continue;
    const int power = e - 1 - lowest;
    q[static_cast<std::size_t>(power)] += range.coefficients[k] * e;
    degree = std::max(degree, power);
  }
  double scale = 1.0;
  double largest = 0.0;
  for (int k = 0; k <= degree; ++k) {
    q[static_cast<std::size_t>(k)] *= scale;
    largest = std::max(largest, std::fabs(q[static_cast<std::size_t>(k)]));
    scale *= high;
  }
  if (!std::isfinite(largest)) return;
  while (degree > 0 && std::fabs(q[static_cast<std::size_t>(degree)]) <=
                           negligibleCoefficient * largest) {
    --degree;
  }
  if (degree < 1) return;
  const double xLow = low / high;
  const int bound = descartesRootBound(
      std::span<const double>(q.data(), static_cast<std::size_t>(degree) + 1),
      xLow, 1.0);
  if (bound == 0) return;
  if (bound == 1) {
    root(bisect(q, degree, xLow, 1.0) * high);
    return;
  }

  // The companion matrix of q divided by its leading coefficient.
  CompanionMatrix companion = CompanionMatrix::Zero(degree, degree);
  const double leading = q[static_cast<std::size_t>(degree)];
  for (int k = 0; k < degree; ++k) {
    if (k + 1 < degree) companion(k + 1, k) = 1.0;
    companion(k, degree - 1) = -q[static_cast<std::size_t>(k)] / leading;
  }
  if (!companion.allFinite()) return;
  const Eigen::EigenSolver<CompanionMatrix> solver(companion, false);
  if (solver.info() != Eigen::Success) return;
  for (const std::complex<double>& eigenvalue : solver.eigenvalues()) {
    // The real part of a complex pair is a point of the range too; valuing
    // Cp/R there costs one evaluation and cannot miss a minimum.
    const double x = eigenvalue.real();
    if (!(x > xLow && x < 1.0)) continue;
    root(polish(q, degree, x, xLow, 1.0) * high);
  }
}

double derivativeAt(const TemperatureRange& range, double temperature) {
  double slope = 0.0;
  for (int i = 0; i < termsOf(range); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double e = range.exponents[k];
    if (e == 0.0) continue;
    slope += range.coefficients[k] * e * std::pow(temperature, e - 1.0);
  }
  return slope;
}

// Appends the points in (low, high) where the derivative changes sign
// between two points of a uniform grid, each refined by bisection.
template <typename Sink>
void bracketedRoots(const TemperatureRange& range, double low, double high,
                    Sink&& root) {
  double left = low;
  double leftSlope = derivativeAt(range, left);
  for (int j = 1; j <= derivativeGridPoints; ++j) {
    const double right =
        j == derivativeGridPoints
            ? high
            : low + (high - low) * j / derivativeGridPoints;
    const double rightSlope = derivativeAt(range, right);
    if ((leftSlope < 0.0 && rightSlope >= 0.0) ||
        (leftSlope > 0.0 && rightSlope <= 0.0)) {
      double a = left;
      double b = right;
      const bool risesAtB = leftSlope < 0.0;
      for (int step = 0; step < bisectionSteps; ++step) {
        const double middle = a + (b - a) / 2;
        if (middle <= a || middle >= b) break;
        ((derivativeAt(range, middle) >= 0.0) == risesAtB ? b : a) = middle;
      }
      root(a + (b - a) / 2);
    }
    left = right;
    leftSlope = rightSlope;
  }
}

}  // namespace

CpMinimum cpMinimumOf(const TemperatureRange& range) {
  const double high = range.tHigh;
  const double low = range.tLow > 0.0 ? range.tLow : high * lowBoundFraction;
  CpMinimum least{low, cpAt(range, low)};
  const auto consider = [&](double temperature) {
    const double cp = cpAt(range, temperature);
    if (cp < least.cpOverR || std::isnan(cp)) least = {temperature, cp};
  };
  consider(high);
  if (std::isnan(least.cpOverR)) return least;
  if (hasWholeExponents(range)) {
    wholeExponentRoots(range, low, high, consider);
  } else {
    bracketedRoots(range, low, high, consider);
  }
  return least;
}

}  // namespace varnel
