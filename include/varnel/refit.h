#ifndef VARNEL_REFIT_H_
#define VARNEL_REFIT_H_

// Refitting a species to the 7-coefficient form: two ranges of the terms
// T^0 to T^4 that meet at a common temperature Tm, as the old form holds
// them, with
//   Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4
//   H/RT = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T
//   S/R  = a1 ln T + a2 T + a3 T^2/2 + a4 T^3/3 + a5 T^4/4 + a7
//
// The refit solves one stated problem, for any fit of any form:
// 1. Target range [TL, TH]: TL is the lowest bound of the species' ranges,
//    TH the smaller of their highest bound and highestTemperature. Ranges
//    that leave part of [TL, TH] uncovered fail the refit (gap).
// 2. Common temperature Tm, by rule:
//    - standard: 1000 K when TL < 1000 K < TH;
//    - fixed: commonTemperature;
//    - scan: of every multiple of 10 K from 800 to 2000 K that lies at least
//      100 K inside (TL, TH), the one whose fit leaves the smallest sum of
//      squares; on a tie the lowest. Two sums tie when they differ by less
//      than rounding resolves: by less than 1e-10 of the smaller, or by
//      less than N (1e-12 max|Cp/R|)^2 for N samples. Without a candidate,
//      as standard.
//    When Tm is not inside (TL, TH), in particular TH <= 1000 K by standard,
//    one polynomial is fitted over [TL, TH] and written as both halves, with
//    Tm = TH.
// 3. Samples T_k = TL, TL + 1 K, TL + 2 K, ... below TH, and TH itself, the
//    species evaluated at each as Species::evaluate does: in the first range
//    that covers T_k.
// 4. Objective: min sum_k (Cp/R fit(T_k) - Cp/R species(T_k))^2 over a1..a5
//    of both ranges, each sample in the range that holds it (T_k <= Tm in
//    the lower one), subject to equality at Tm of Cp/R (Smoothness::value),
//    and of d(Cp/R)/dT (slope, the default), and of d2(Cp/R)/dT2
//    (curvature).
// 5. Numerics: T scaled by 1000 K; each range's samples reduced by
//    Householder QR, the constraints' null space from a Householder QR of
//    their transpose, the least-squares problem on it by a column-pivoting
//    Householder QR (Eigen). The normal equations are never formed.
// 6. Constants: the lower range's a6 and a7 make its H/RT and S/R equal the
//    species' at 298.15 K when TL <= 298.15 K <= Tm, at TL otherwise; the
//    upper range's make H/RT and S/R continuous at Tm.
// 7. With significantDigits n > 0, every coefficient is rounded to n
//    significant digits, as a writer of n digits writes it, in an order
//    that keeps the constraints as exact as n digits allow: the upper
//    range's coefficients that a constraint fixes (a1, a2, a3 for value,
//    slope, curvature) and the constants are solved again from the rounded
//    ones before they are rounded themselves. The old form's %15.8E is 9.
// 8. The error, over all samples, of the coefficients as returned, evaluated
//    as the readers evaluate an old-form record: max |dCp/R| with its
//    temperature, max |dH/RT| and max |dS/R|.
// 9. The coefficients as returned must still meet at Tm: Cp/R, the
//    derivatives the smoothness makes equal (as d^n/d(T/Tm)^n), H/RT and
//    S/R within 1e-4 of Cp/R (at least 1; of |S/R| + Cp/R for S/R), ten
//    times inside varnel-check's continuity tolerances. Rounding breaks
//    that only for a range too narrow for its polynomial (1000 to 1005 K,
//    say); such a refit fails (brokenMeeting).

#include <array>
#include <cstddef>
#include <string>

#include "varnel/database.h"
#include "varnel/export.h"
#include "varnel/refit_types.h"
#include "varnel/status.h"

namespace varnel {

// The options and the problems are in varnel/refit_types.h.

// One range of a refit, K, and its coefficients a1..a7 (a[0] to a[6]).
struct RefitRange {
  double low = 0.0;
  double high = 0.0;
  std::array<double, 7> a{};
};

// A species refitted: lower.high == upper.low == Tm.
struct Refit {
  RefitRange lower;
  RefitRange upper;
  bool oneRange = false;  // one polynomial over [TL, TH] in both halves
  std::size_t sampleCount = 0;
  double sumOfSquares = 0.0;  // of the least-squares solution, unrounded
  double maxCpError = 0.0;    // max |dCp/R| over the samples
  double maxCpErrorTemperature = 0.0;  // K, the first sample with it
  double maxHError = 0.0;     // max |dH/RT|
  double maxSError = 0.0;     // max |dS/R|
};

// Refits species by the problem above. Returns ok and sets result, or
// leaves result untouched and returns invalidArgument (badOptions),
// outOfMemory or refitFailed, the message the reason in words ("its ranges
// leave 1000-1200 K uncovered"); why, when given, receives the problem and
// its temperatures. Throws nothing.
VARNEL_API Status refit(const Species& species, const RefitOptions& options,
                        Refit& result, RefitStatus* why = nullptr);

}  // namespace varnel

#endif  // VARNEL_REFIT_H_
