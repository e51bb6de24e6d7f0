#ifndef VARNEL_TESTS_RANGE_TERMS_H_
#define VARNEL_TESTS_RANGE_TERMS_H_

#include <cstddef>
#include <vector>

#include "thermo/species_record.h"

namespace varnel::testing {

// One term a T^e of Cp/R.
struct Term {
  double exponent;
  double coefficient;
};

// A range from low to high K whose Cp/R is the sum of terms.
inline TemperatureRange rangeOf(double low, double high,
                                const std::vector<Term>& terms) {
  TemperatureRange range;
  range.tLow = low;
  range.tHigh = high;
  range.termCount = static_cast<int>(terms.size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    range.exponents[i] = terms[i].exponent;
    range.coefficients[i] = terms[i].coefficient;
  }
  return range;
}

// Fits of the shape of real ones, rounded: old-form CH4-like (its Cp/R has
// a minimum inside 200 to 1000 K) and O2-like, and a new-form fit with
// exponents -2 to 4.
inline std::vector<TemperatureRange> realShapedRanges() {
  return {
      rangeOf(200, 1000, {{0, 5.15}, {1, -1.37e-02}, {2, 4.92e-05},
                          {3, -4.85e-08}, {4, 1.67e-11}}),
      rangeOf(1000, 6000, {{0, 3.28}, {1, 1.48e-03}, {2, -7.58e-07},
                           {3, 2.09e-10}, {4, -2.17e-14}}),
      rangeOf(200, 1000, {{-2, 2.21e+04}, {-1, -3.82e+02}, {0, 6.08},
                          {1, -8.53e-03}, {2, 1.38e-05}, {3, -9.63e-09},
                          {4, 2.52e-12}}),
  };
}

}  // namespace varnel::testing

#endif  // VARNEL_TESTS_RANGE_TERMS_H_
