#ifndef VARNEL_FITTING_REFIT_H_
#define VARNEL_FITTING_REFIT_H_

// Refitting a species to the 7-coefficient form: two ranges of the terms
// T^0 to T^4 that meet at a common temperature Tm, each with the constants
// a6 and a7:
//   Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4
//   H/RT = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T
//   S/R  = a1 ln T + a2 T + a3 T^2/2 + a4 T^3/3 + a5 T^4/4 + a7
//
// The problem, for one species (the source):
// 1. Target range [TL, TH]. TL is the lowest bound of the source's ranges,
//    TH the smaller of their highest bound and highestTemperature. Ranges
//    that leave part of [TL, TH] uncovered fail the refit (gap).
// 2. Common temperature Tm.
//    - standard: 1000 K when TL < 1000 K < TH.
//    - fixed: commonTemperature.
//    - scan: every multiple of 10 K from 800 to 2000 K that lies at least
//      100 K inside (TL, TH); the one whose fit leaves the smallest sum of
//      squares, the lowest of those that tie. Two sums tie when they differ
//      by less than rounding resolves: by less than 1e-10 of the smaller,
//      or by less than N (1e-12 max|Cp/R|)^2 for N samples (root mean
//      squares 1e-12 max|Cp/R| apart). Without a candidate, as standard.
//    When Tm is not inside (TL, TH), in particular when TH <= 1000 K by
//    standard, the fit is one range over [TL, TH], written as both halves,
//    and Tm = TH.
// 3. Samples T_k = TL, TL + 1 K, TL + 2 K, ... below TH, and TH itself. The
//    source's Cp/R, H/RT and S/R at T_k are those of the library's
//    evaluation: the first of its ranges that covers T_k.
// 4. Unknowns a1..a5 of the lower range and of the upper range.
// 5. Objective: min sum_k (Cp/R fit(T_k) - Cp/R source(T_k))^2, each sample
//    in the range that holds it (T_k <= Tm in the lower range), subject to
//    equality of the two ranges at Tm of Cp/R (Smoothness::value), and of
//    d(Cp/R)/dT (slope), and of d2(Cp/R)/dT2 (curvature).
// 6. Numerics: T scaled by 1000 K; each range's samples reduced by
//    Householder QR to a triangular factor (range_fit.h), the null space of
//    the constraints from a Householder QR of their transpose, and the
//    least-squares problem on it by a column-pivoting Householder QR
//    (constrained_least_squares.h). The normal equations are never formed.
// 7. Constants. The lower range's a6 and a7 make its H/RT and S/R equal the
//    source's at T_ref = 298.15 K when TL <= T_ref <= Tm, and at TL
//    otherwise. The upper range's a6 and a7 make H/RT and S/R continuous at
//    Tm.
// 8. Written digits. With significantDigits n > 0 every coefficient is
//    rounded to n significant decimal digits, as a writer writes it, in an
//    order that keeps the constraints as exact as the digits allow: the
//    lower range's a1..a5; the upper range's a5 down to the first one a
//    constraint does not fix; then, from curvature down to value, the one
//    coefficient each constraint fixes (a3, a2, a1), solved from the
//    rounded ones and rounded; then a6 and a7 of the lower range and of the
//    upper range, each solved from the rounded coefficients before it.
// 9. The error, over all samples, of the coefficients as returned (so after
//    rounding) evaluated as a reader of the 7-coefficient form evaluates
//    them: max |dCp/R| with its temperature, max |dH/RT| and max |dS/R|.
// 10. The coefficients as returned must still meet at Tm: Cp/R, the
//    derivatives the smoothness makes equal (as d^n/d(T/Tm)^n), H/RT and
//    S/R of the two ranges within 1e-4 of Cp/R (at least 1; of |S/R| +
//    Cp/R for S/R), ten times inside varnel-check's continuity
//    tolerances. Rounding breaks that only for a range too narrow for its
//    polynomial (1000 to 1005 K, say), whose coefficients are then vast;
//    such a refit fails (brokenMeeting).

#include <array>
#include <cstddef>

#include "fitting/smoothness.h"
#include "fitting/refit_status.h"
#include "thermo/species_record.h"

namespace varnel::fitting {

// The options (varnel::RefitOptions) choose TH, the rule of Tm (step 2),
// the smoothness (step 5) and the digits (step 8).

// The common temperature of the standard rule, K.
inline constexpr double standardCommonTemperature = 1000.0;

struct RefitResult {
  double tLow = 0.0;     // TL, K
  double tCommon = 0.0;  // Tm, K; TH for one range
  double tHigh = 0.0;    // TH, K
  bool oneRange = false;  // one polynomial, stored as both halves
  std::array<double, 7> lower{};  // a1..a7 over [TL, Tm]
  std::array<double, 7> upper{};  // a1..a7 over [Tm, TH]
  std::size_t sampleCount = 0;
  double sumOfSquares = 0.0;  // of the least-squares solution, before rounding
  double maxCpError = 0.0;    // max |dCp/R|
  double maxCpErrorTemperature = 0.0;  // the first sample where it is reached
  double maxHError = 0.0;     // max |dH/RT|
  double maxSError = 0.0;     // max |dS/R|
};

// Refits source by the problem above. Returns an ok status and sets result,
// or the problem, with result untouched. Throws nothing.
RefitStatus refitSpecies(const SpeciesRecord& source,
                         const RefitOptions& options, RefitResult& result);

// The two ranges of result as a record holds them, lower then upper: terms
// T^0 to T^4, b1 = a6 and b2 = a7, H(298.15) - H(0) zero.
std::array<TemperatureRange, 2> refitRanges(const RefitResult& result);

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_REFIT_H_
