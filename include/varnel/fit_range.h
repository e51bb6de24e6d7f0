#ifndef VARNEL_FIT_RANGE_H_
#define VARNEL_FIT_RANGE_H_

// One temperature range of a species' fit, as the file gives it: what a
// program needs to evaluate, show or translate the fit on its own.

#include <array>
#include <cstdint>

namespace varnel {

// One range of a fit. Within low <= T <= high, with the terms a_i T^e_i,
//   Cp/R = sum a_i T^e_i
//   H/RT = sum a_i T^e_i / (e_i + 1) + b1 / T      (a_i ln T / T for e_i = -1)
//   S/R  = sum a_i T^e_i / e_i + b2                 (a_i ln T for e_i = 0)
// An exponent within 1e-10 of -1 (for H) or of 0 (for S) counts as that
// value. The 7-coefficient form gives five terms with exponents 0 to 4; the
// 9-coefficient form gives the exponents of its file, usually -2 to 4.
struct FitRange {
  // Most terms a range holds.
  static constexpr int maxTerms = 8;

  double low = 0.0;   // lower bound, K, inclusive
  double high = 0.0;  // upper bound, K, inclusive
  // Terms in use, 0 to maxTerms: the first termCount entries of exponents
  // and coefficients, in the file's order. The entries beyond are 0.
  std::int32_t termCount = 0;
  std::array<double, maxTerms> exponents{};     // e_i
  std::array<double, maxTerms> coefficients{};  // a_i
  double b1 = 0.0;  // enthalpy constant: adds b1 / T to H/RT
  double b2 = 0.0;  // entropy constant: adds b2 to S/R
  // H(298.15 K) - H(0) in J/mol: the 9-coefficient form's value from the
  // file; for the 7-coefficient form the fit's own, R times the integral of
  // Cp/R from 0 to 298.15 K, in a range that covers 298.15 K and 0 in the
  // other. Carried for completeness; the evaluation does not use it.
  double h298MinusH0 = 0.0;
};

}  // namespace varnel

#endif  // VARNEL_FIT_RANGE_H_
