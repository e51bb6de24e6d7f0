#ifndef VARNEL_API_FIT_KERNELS_H_
#define VARNEL_API_FIT_KERNELS_H_

// The library's evaluation of a fit range: Horner's rule on coefficients
// folded once per range (a_e, a_e / (e + 1), a_e / e for each whole
// exponent e), with ln T and 1/T computed once per temperature, instead of
// a std::pow per term and the term-by-term sum the report keeps for its
// exact bits. Ranges of whole exponents 0 to 4 (the 7-coefficient form)
// and -2 to 4 (the 9-coefficient form) each have a kernel without a power
// function; any other exponent falls back to the plain sum. The figures are
// in bench/README.md; fit_kernels_test compares every kernel with the plain
// term sum.
//
// The kernels read their coefficients through an indexable "lanes" object,
// so that one range held on its own (CompiledRange) and a range of many
// species held as arrays (the species sets) run the same arithmetic and
// give the same bits.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "thermo/species_record.h"
#include "varnel/database.h"
#include "varnel/fit_range.h"

namespace varnel::kernels {

// How a range is evaluated.
enum class FitShape : std::uint8_t {
  polynomial,      // every exponent a whole number from 0 to 4
  wholeExponents,  // every exponent a whole number from -2 to 4
  general,         // any other exponent: the plain sum with std::pow
};

// The folded coefficients of a range, by lane. For each whole exponent e
// the lane c_e is the sum of the coefficients of the terms of exponent e,
// h_e = c_e / (e + 1) and s_e = c_e / e. The logarithmic limits reuse c:
// c_0 multiplies ln T in S/R and c_-1 multiplies ln T / T in H/RT. The
// polynomial shape uses the first polynomialLanes lanes, the whole shape
// all wholeLanes.
enum Lane : std::size_t {
  c0, c1, c2, c3, c4,
  h0, h1, h2, h3, h4,
  s1, s2, s3, s4,
  b1, b2,
  polynomialLanes,
  cm2 = polynomialLanes, cm1, hm2, sm2, sm1,
  wholeLanes
};

// T, 1/T and ln T of one temperature, computed once for every range
// evaluated at it.
struct TemperatureTerms {
  explicit TemperatureTerms(double kelvin)
      : t(kelvin), inverse(1.0 / kelvin), log(std::log(kelvin)) {}
  double t;
  double inverse;
  double log;
};

// One range folded for evaluation: its bounds, its shape, its lanes, and
// for the general shape the terms themselves.
struct CompiledRange {
  double low = 0.0;
  double high = 0.0;
  FitShape shape = FitShape::polynomial;
  std::array<double, wholeLanes> lanes{};
  FitRange terms;  // read by the general shape only
};

// The terms of range in use: termCount, at least 0 and at most maxTerms.
inline int termsInUse(const FitRange& range) {
  if (range.termCount < 0) return 0;
  return range.termCount < FitRange::maxTerms ? range.termCount
                                              : FitRange::maxTerms;
}

// The whole number e from -2 to 4, or lowestWhole - 1 for any other value
// (a NaN included).
inline constexpr int lowestWhole = -2;
inline constexpr int highestWhole = 4;
inline int wholeExponent(double e) {
  if (!(e >= lowestWhole && e <= highestWhole)) return lowestWhole - 1;
  const int whole = static_cast<int>(e);
  return static_cast<double>(whole) == e ? whole : lowestWhole - 1;
}

// The shape of range: polynomial or wholeExponents when every term in use
// has such an exponent, general otherwise. A range without terms is
// polynomial.
inline FitShape shapeOf(const FitRange& range) {
  FitShape shape = FitShape::polynomial;
  for (int i = 0; i < termsInUse(range); ++i) {
    const int e = wholeExponent(range.exponents[static_cast<std::size_t>(i)]);
    if (e < lowestWhole) return FitShape::general;
    if (e < 0) shape = FitShape::wholeExponents;
  }
  return shape;
}

// range folded into its lanes.
inline CompiledRange compileRange(const FitRange& range) {
  CompiledRange compiled;
  compiled.low = range.low;
  compiled.high = range.high;
  compiled.shape = shapeOf(range);
  compiled.terms = range;
  if (compiled.shape == FitShape::general) return compiled;

  // c_e for e = -2 .. 4, summed in the order of the terms.
  std::array<double, highestWhole - lowestWhole + 1> c{};
  for (int i = 0; i < termsInUse(range); ++i) {
    const auto at = static_cast<std::size_t>(i);
    c[static_cast<std::size_t>(wholeExponent(range.exponents[at]) -
                               lowestWhole)] += range.coefficients[at];
  }
  auto of = [&c](int e) { return c[static_cast<std::size_t>(e - lowestWhole)]; };
  auto& lane = compiled.lanes;
  lane[c0] = of(0);
  lane[c1] = of(1);
  lane[c2] = of(2);
  lane[c3] = of(3);
  lane[c4] = of(4);
  lane[h0] = of(0);
  lane[h1] = of(1) / 2.0;
  lane[h2] = of(2) / 3.0;
  lane[h3] = of(3) / 4.0;
  lane[h4] = of(4) / 5.0;
  lane[s1] = of(1);
  lane[s2] = of(2) / 2.0;
  lane[s3] = of(3) / 3.0;
  lane[s4] = of(4) / 4.0;
  lane[b1] = range.b1;
  lane[b2] = range.b2;
  lane[cm2] = of(-2);
  lane[cm1] = of(-1);
  lane[hm2] = -of(-2);        // e + 1 = -1
  lane[sm2] = of(-2) / -2.0;  // e = -2
  lane[sm1] = -of(-1);        // e = -1
  return compiled;
}

// The kernels, one per property, each taking only the terms of T it needs:
// Cp/R reads no logarithm, and H/RT of the polynomial shape none either.
template <typename Lanes>
inline double polynomialCp(const Lanes& c, double t) {
  return c[c0] + t * (c[c1] + t * (c[c2] + t * (c[c3] + t * c[c4])));
}

// b1 / T is divided, as the report divides it, not multiplied by 1/T: H is
// then exactly 0 where the report's is (He and Ar at 298.15 K, say).
template <typename Lanes>
inline double polynomialH(const Lanes& c, double t) {
  return c[h0] + t * (c[h1] + t * (c[h2] + t * (c[h3] + t * c[h4]))) +
         c[b1] / t;
}

template <typename Lanes>
inline double polynomialS(const Lanes& c, double t, double log) {
  return c[c0] * log + t * (c[s1] + t * (c[s2] + t * (c[s3] + t * c[s4]))) +
         c[b2];
}

template <typename Lanes>
inline double wholeCp(const Lanes& c, double t, double inverse) {
  return polynomialCp(c, t) + inverse * (c[cm1] + inverse * c[cm2]);
}

template <typename Lanes>
inline double wholeH(const Lanes& c, double t, double inverse, double log) {
  return polynomialH(c, t) +
         inverse * (c[cm1] * log + inverse * c[hm2]);
}

template <typename Lanes>
inline double wholeS(const Lanes& c, double t, double inverse, double log) {
  return polynomialS(c, t, log) + inverse * (c[sm1] + inverse * c[sm2]);
}

// The plain sum of the terms with std::pow, for the general shape: Cp/R,
// H/RT and S/R at once. Exponents within 1e-10 of -1 (for H) or 0 (for S)
// take the logarithmic limit of the integral.
inline constexpr double exponentTolerance = 1e-10;
inline ReducedProperties evaluateGeneral(const FitRange& terms,
                                         const TemperatureTerms& x) {
  ReducedProperties sums;
  for (int i = 0; i < termsInUse(terms); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const double e = terms.exponents[at];
    const double term = terms.coefficients[at] * std::pow(x.t, e);
    sums.cpOverR += term;
    sums.hOverRT += std::fabs(1.0 + e) < exponentTolerance ? term * x.log
                                                           : term / (1.0 + e);
    sums.sOverR += std::fabs(e) < exponentTolerance ? term * x.log : term / e;
  }
  sums.hOverRT += terms.b1 / x.t;
  sums.sOverR += terms.b2;
  return sums;
}

// Cp/R, H/RT and S/R of a range of shape at x, its coefficients read from
// lanes (shape polynomial or wholeExponents).
template <FitShape shape, typename Lanes>
inline ReducedProperties evaluateLanes(const Lanes& c,
                                       const TemperatureTerms& x) {
  if constexpr (shape == FitShape::polynomial) {
    return {polynomialCp(c, x.t), polynomialH(c, x.t),
            polynomialS(c, x.t, x.log)};
  } else {
    return {wholeCp(c, x.t, x.inverse), wholeH(c, x.t, x.inverse, x.log),
            wholeS(c, x.t, x.inverse, x.log)};
  }
}

// Cp/R, H/RT and S/R of range at x, whatever its shape.
inline ReducedProperties evaluateRange(const CompiledRange& range,
                                       const TemperatureTerms& x) {
  switch (range.shape) {
    case FitShape::polynomial:
      return evaluateLanes<FitShape::polynomial>(range.lanes, x);
    case FitShape::wholeExponents:
      return evaluateLanes<FitShape::wholeExponents>(range.lanes, x);
    case FitShape::general:
      break;
  }
  return evaluateGeneral(range.terms, x);
}

// Whether range covers kelvin, both bounds inclusive (a NaN is covered by
// no range).
inline bool covers(const CompiledRange& range, double kelvin) {
  return range.low <= kelvin && kelvin <= range.high;
}

// The shape all of ranges share when it has a kernel of its own and the
// ranges follow each other without a gap or an overlap, low_0 <= high_0 =
// low_1 <= high_1 = ... (every 7-coefficient record and nearly every
// 9-coefficient one); general otherwise, and for no ranges. The first
// range that covers T is then the first whose upper bound is not below T,
// which a loop over temperatures or species can count without a branch.
inline FitShape followingShape(std::span<const CompiledRange> ranges) {
  if (ranges.empty()) return FitShape::general;
  const FitShape shape = ranges.front().shape;
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    if (ranges[r].shape != shape || !(ranges[r].low <= ranges[r].high) ||
        (r > 0 && !(ranges[r].low == ranges[r - 1].high))) {
      return FitShape::general;
    }
  }
  return shape;
}

// The SI forms: Cp and S in J/(mol K), H and G = H - T S in J/mol.
inline double siHeatCapacity(double cpOverR) { return cpOverR * gasConstant; }
inline double siEnthalpy(double hOverRT, double kelvin) {
  return hOverRT * gasConstant * kelvin;
}
inline double siEntropy(double sOverR) { return sOverR * gasConstant; }
inline Properties siProperties(const ReducedProperties& reduced,
                               double kelvin) {
  const double h = siEnthalpy(reduced.hOverRT, kelvin);
  const double s = siEntropy(reduced.sOverR);
  return {siHeatCapacity(reduced.cpOverR), h, s, h - kelvin * s};
}

}  // namespace varnel::kernels

#endif  // VARNEL_API_FIT_KERNELS_H_
